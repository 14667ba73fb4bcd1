/*
 * Keeps one option button's state and, through the form's control list, that of its group. Program
 * and user selection both go through Select, which clears the others before setting this one;
 * Click follows once the group is consistent.
 */
#include "platform/forms/OptionButton.h"

#include "platform/forms/Form.h"

namespace tavrolin::forms {

OptionButton::OptionButton(Form& form, const ControlDesign& design) : Control(form, design), value_(design.Value != 0) {}

void OptionButton::SetValue(bool value) {
    if (value == value_) return;
    if (!value) {
        value_ = false;
        Notify(Property::Value);
        return;
    }
    Select();
    if (OnClick) OnClick(Index());
}

void OptionButton::UserClick() {
    if (!Enabled() || !Visible()) return;
    if (!value_) Select();
    if (OnClick) OnClick(Index());
}

void OptionButton::Select() {
    for (Control* other : Parent().Controls()) {
        auto* option = dynamic_cast<OptionButton*>(other);
        // Equal container pointers make a group; null on both sides means both sit directly on the
        // form.
        if (option && option != this && option->Container() == Container() && option->value_) {
            option->value_ = false;
            option->Notify(Property::Value);
        }
    }
    value_ = true;
    Notify(Property::Value);
}

void OptionButton::RestoreDesign() {
    Control::RestoreDesign();
    // Leaves the rest of the group alone, since the form restores every control on load.
    value_ = Design().Value != 0;
}

}  // namespace tavrolin::forms
