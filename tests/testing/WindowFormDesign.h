#pragma once

#include "platform/forms/FormDesign.h"

namespace tavrolin::testing {

// A small form with one control of each kind, at twip rectangles, for the tests of the window
// layers: a label before a text box, a sorted combo box, a check box, three option buttons in a
// frame (one of them late in the tab order), a multi-line box, a default and a cancel button.
inline forms::FormDesign WindowFormDesign() {
    using K = forms::ControlKind;
    forms::FormDesign design{u"frmTest", u"Test Form", 4500, 3000, {}};
    auto add = [&](forms::ControlDesign control) { design.Controls.push_back(std::move(control)); };
    add({.Kind = K::Label, .Name = u"lblName", .Caption = u"&Name", .Rect = {120, 120, 1455, 255}, .TabIndex = 0});
    add({.Kind = K::TextBox, .Name = u"txtName", .Rect = {120, 360, 1995, 315}, .TabIndex = 1});
    add({.Kind = K::ComboBox, .Name = u"cboType", .Rect = {2280, 360, 1995, 315}, .TabIndex = 2, .Sorted = true});
    add({.Kind = K::CheckBox, .Name = u"chkFlag", .Caption = u"&Flag", .Rect = {120, 840, 1500, 255}, .TabIndex = 3});
    add({.Kind = K::OptionButton, .Name = u"optKind", .Index = 0, .Caption = u"&1 One", .Rect = {120, 240, 1200, 255},
         .Container = u"fraKind", .TabIndex = 4, .Value = 1});
    add({.Kind = K::OptionButton, .Name = u"optKind", .Index = 1, .Caption = u"&2 Two", .Rect = {120, 540, 1200, 255},
         .Container = u"fraKind", .TabIndex = 5});
    add({.Kind = K::OptionButton, .Name = u"optKind", .Index = 2, .Caption = u"&3 Three", .Rect = {1320, 240, 600, 255},
         .Container = u"fraKind", .TabIndex = 10});
    add({.Kind = K::TextBox, .Name = u"txtNotes", .Rect = {2280, 1320, 1995, 900}, .TabIndex = 6, .MultiLine = true,
         .VerticalScroll = true});
    add({.Kind = K::CommandButton, .Name = u"cmdOK", .Caption = u"&OK", .Rect = {2280, 2400, 990, 375},
         .TabIndex = 7, .Role = forms::ButtonRole::Default});
    add({.Kind = K::CommandButton, .Name = u"cmdCancel", .Caption = u"Cancel", .Rect = {3360, 2400, 990, 375},
         .TabIndex = 8, .Role = forms::ButtonRole::Cancel});
    add({.Kind = K::Frame, .Name = u"fraKind", .Caption = u"Kind", .Rect = {120, 1320, 1995, 900}, .TabIndex = 9});
    return design;
}

}  // namespace tavrolin::testing
