/*
 * Gives the form tests a small ready-made form in a headless window system. SampleFormDesign
 * describes the controls, SampleForm builds a Form from that description and looks up the controls
 * the tests use, and derived fixtures attach handlers that write to events. Googletest makes a new
 * fixture object for each test, so values, focus and recorded events do not carry over.
 */
#pragma once

#include "base/VbError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrolin::forms {

// A small form with one control of each kind and two option groups.
inline FormDesign SampleFormDesign() {
    using K = ControlKind;
    FormDesign design{u"frmSample", u"Sample", 4000, 3000, {}};
    auto add = [&](ControlDesign control) { design.Controls.push_back(std::move(control)); };
    // Designated initializers have to follow the order in which ControlDesign declares its fields;
    // those left out keep their defaults.
    add({.Kind = K::Label, .Name = u"lblName", .Caption = u"&Name", .TabIndex = 0});
    add({.Kind = K::ComboBox, .Name = u"cboName", .TabIndex = 1, .Sorted = true});
    add({.Kind = K::TextBox, .Name = u"txtLine", .TabIndex = 2, .Text = u"start"});
    add({.Kind = K::TextBox, .Name = u"txtNotes", .TabIndex = 3, .MultiLine = true});
    add({.Kind = K::CheckBox, .Name = u"chkFlag", .Caption = u"&Flag", .TabIndex = 4});
    add({.Kind = K::Frame, .Name = u"fraA", .Caption = u"A", .TabIndex = 20});
    add({.Kind = K::Frame, .Name = u"fraB", .Caption = u"B", .TabIndex = 21});
    // Value 1 makes optA0 start selected, as optB0 does in the other frame, so each group begins
    // with one choice made.
    add({.Kind = K::OptionButton, .Name = u"optA", .Index = 0, .Caption = u"A&0", .Container = u"fraA",
         .TabIndex = 5, .Value = 1});
    add({.Kind = K::OptionButton, .Name = u"optA", .Index = 1, .Caption = u"A&1", .Container = u"fraA", .TabIndex = 6});
    add({.Kind = K::OptionButton, .Name = u"optB", .Index = 0, .Container = u"fraB", .TabIndex = 7, .Value = 1});
    add({.Kind = K::OptionButton, .Name = u"optB", .Index = 1, .Container = u"fraB", .TabIndex = 30});
    // The form starts with cmdOK as its default button and cmdCancel as its cancel button; tests
    // move these roles.
    add({.Kind = K::CommandButton, .Name = u"cmdOK", .Caption = u"&OK", .TabIndex = 8, .Role = ButtonRole::Default});
    add({.Kind = K::CommandButton, .Name = u"cmdOther", .Caption = u"O&ther", .TabIndex = 9});
    add({.Kind = K::CommandButton, .Name = u"cmdCancel", .Caption = u"Cancel", .TabIndex = 10,
         .Role = ButtonRole::Cancel});
    return design;
}

class SampleForm : public ::testing::Test {
protected:
    // Members are built in the order declared: the form needs windows, and the references below
    // need the form. Moving windows or form further down would use them before they exist.
    HeadlessWindowSystem windows;
    Form form{windows, SampleFormDesign()};
    ComboBox& cboName = form.Get<ComboBox>(u"cboName");
    TextBox& txtLine = form.Get<TextBox>(u"txtLine");
    TextBox& txtNotes = form.Get<TextBox>(u"txtNotes");
    CheckBox& chkFlag = form.Get<CheckBox>(u"chkFlag");
    // Option buttons share a name within their group, so the lookup also needs the index.
    OptionButton& optA0 = form.Get<OptionButton>(u"optA", 0);
    OptionButton& optA1 = form.Get<OptionButton>(u"optA", 1);
    OptionButton& optB0 = form.Get<OptionButton>(u"optB", 0);
    OptionButton& optB1 = form.Get<OptionButton>(u"optB", 1);
    CommandButton& cmdOK = form.Get<CommandButton>(u"cmdOK");
    CommandButton& cmdOther = form.Get<CommandButton>(u"cmdOther");
    CommandButton& cmdCancel = form.Get<CommandButton>(u"cmdCancel");
    std::vector<std::string> events;
};

}  // namespace tavrolin::forms
