/*
 * Holds a check box's state and sends program and user changes alike through SetValue, so both
 * notify and raise Click in the same way.
 */
#include "platform/forms/CheckBox.h"

#include "base/VbError.h"

namespace tavrolin::forms {

CheckBox::CheckBox(Form& form, const ControlDesign& design)
    : Control(form, design), value_(static_cast<CheckBoxValue>(design.Value)) {}

void CheckBox::SetValue(std::int32_t value) {
    if (value < vbUnchecked || value > vbGrayed) throw StandardError(vberr::InvalidPropertyValue);
    // Setting the current value again from within OnClick ends here instead of recursing.
    if (value == value_) return;
    value_ = static_cast<CheckBoxValue>(value);
    Notify(Property::Value);
    if (OnClick) OnClick();
}

void CheckBox::UserClick() {
    if (!Enabled() || !Visible()) return;
    SetValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

void CheckBox::RestoreDesign() {
    Control::RestoreDesign();
    // Assigned directly, so restoring raises no Click.
    value_ = static_cast<CheckBoxValue>(Design().Value);
}

}  // namespace tavrolin::forms
