#include "dialog/frmTavrolinLayout.h"

namespace tavrolin {
namespace {

using forms::ButtonRole;
using forms::ControlKind;
using forms::ControlDesign;
using forms::FormDesign;
using forms::TwipRect;

ControlDesign Make(ControlKind kind, std::u16string name, std::int32_t index, std::u16string caption, TwipRect rect,
                 std::int32_t tabIndex, std::u16string container = {}) {
    ControlDesign design;
    design.Kind = kind;
    design.Name = std::move(name);
    design.Index = index;
    design.Caption = std::move(caption);
    design.Rect = rect;
    design.TabIndex = tabIndex;
    design.Container = std::move(container);
    return design;
}

FormDesign BuildLayout() {
    using K = ControlKind;
    FormDesign form;
    form.Name = u"frmTavrolin";
    form.Caption = u"Add New Property Procedure";
    form.ClientWidth = 6705;
    form.ClientHeight = 6000;
    auto add = [&form](ControlDesign design) -> ControlDesign& { return form.Controls.emplace_back(std::move(design)); };

    add(Make(K::Label, u"Label1", 0, u"&Name", {120, 120, 1455, 255}, 0));
    add(Make(K::ComboBox, u"cboName", -1, {}, {120, 360, 3135, 315}, 1)).Sorted = true;
    add(Make(K::Label, u"Label1", 4, u"&Arguments", {3480, 120, 1455, 255}, 2));
    add(Make(K::TextBox, u"txtArguments", -1, {}, {3480, 360, 3135, 315}, 3));
    add(Make(K::Label, u"Label1", 2, u"&Member Variable", {120, 840, 1455, 255}, 4));
    add(Make(K::TextBox, u"txtVariable", -1, {}, {120, 1080, 3135, 315}, 5));
    add(Make(K::Label, u"Label1", 3, u"Init &Value", {3480, 840, 1455, 255}, 6));
    add(Make(K::TextBox, u"txtInitValue", -1, {}, {3480, 1080, 3135, 315}, 7));
    add(Make(K::Label, u"Label1", 1, u"Data &Type", {120, 1560, 1455, 255}, 8));
    add(Make(K::ComboBox, u"cboDataType", -1, {}, {120, 1800, 3135, 315}, 9)).Sorted = true;
    add(Make(K::CheckBox, u"chkObject", -1, u"It is an &Object", {3600, 1800, 2175, 255}, 10));
    add(Make(K::OptionButton, u"optType", 0, u"&1. Read / Write", {120, 360, 1935, 255}, 11, u"Frame1")).Value = 1;
    add(Make(K::OptionButton, u"optType", 1, u"&2. Read only", {120, 720, 1935, 255}, 12, u"Frame1"));
    add(Make(K::OptionButton, u"optType", 2, u"&3. Write only", {120, 1080, 2175, 255}, 13, u"Frame1"));
    add(Make(K::OptionButton, u"optType", 3, u"&4. Write once/read many", {120, 1440, 2175, 255}, 14, u"Frame1"));
    add(Make(K::OptionButton, u"optScope", 0, u"&Public (default)", {120, 360, 1815, 255}, 15, u"Frame2")).Value = 1;
    add(Make(K::OptionButton, u"optScope", 1, u"P&ublic (explicit)", {120, 720, 1935, 255}, 16, u"Frame2"));
    add(Make(K::OptionButton, u"optScope", 2, u"&Friend", {120, 1080, 1095, 255}, 17, u"Frame2"));
    add(Make(K::CheckBox, u"chkDefault", -1, u"&Default Property", {5160, 1800, 1575, 255}, 18));
    add(Make(K::Label, u"Label1", 5, u"D&escription", {120, 4320, 1455, 255}, 19));
    ControlDesign& description = add(Make(K::TextBox, u"txtDescription", -1, {}, {120, 4560, 5055, 1335}, 20));
    description.MultiLine = true;
    description.VerticalScroll = true;
    add(Make(K::CommandButton, u"cmdInsert", -1, u"&Insert", {5400, 4560, 1215, 375}, 21)).Role = ButtonRole::Default;
    add(Make(K::CommandButton, u"cmdCopy", -1, u"&Copy", {5400, 5040, 1215, 375}, 22));
    add(Make(K::CommandButton, u"cmdCancel", -1, u"Cancel", {5400, 5520, 1215, 375}, 23)).Role = ButtonRole::Cancel;
    add(Make(K::Frame, u"Frame1", -1, u"Property Type", {120, 2280, 3135, 1815}, 24));
    add(Make(K::Frame, u"Frame2", -1, u"Scope", {3480, 2280, 3135, 1815}, 25));
    add(Make(K::OptionButton, u"optScope", 3, u"P&rivate", {120, 1440, 1095, 255}, 26, u"Frame2"));
    add(Make(K::CheckBox, u"chkKeepOpen", -1, u"&Keep Open", {5400, 4200, 1215, 255}, 27));
    return form;
}

}  // namespace

const forms::FormDesign& frmTavrolinLayout() {
    static const forms::FormDesign layout = BuildLayout();
    return layout;
}

}  // namespace tavrolin
