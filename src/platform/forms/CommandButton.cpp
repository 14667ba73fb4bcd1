/*
 * Keeps a button's default and cancel flags and turns user and program presses into events. Both
 * role setters share one routine that takes the flag as a member pointer. The form stores no role
 * holder of its own; it searches these flags when Enter or Esc is pressed.
 */
#include "platform/forms/CommandButton.h"

#include "platform/forms/Form.h"

namespace tavrolin::forms {

CommandButton::CommandButton(Form& form, const ControlDesign& design)
    : Control(form, design), default_(design.Role == ButtonRole::Default), cancel_(design.Role == ButtonRole::Cancel) {}

void CommandButton::SetDefault(bool value) { SetRole(&CommandButton::default_, value); }

void CommandButton::SetCancel(bool value) { SetRole(&CommandButton::cancel_, value); }

// The other buttons give up the flag first, so an observer told of it does not find the role held
// twice. Passing false touches this button alone.
void CommandButton::SetRole(bool CommandButton::*role, bool value) {
    if (value == this->*role) return;
    if (value) {
        for (Control* other : Parent().Controls()) {
            auto* button = dynamic_cast<CommandButton*>(other);
            if (button && button != this && button->*role) {
                button->*role = false;
                button->Notify(Property::Role);
            }
        }
    }
    this->*role = value;
    Notify(Property::Role);
}

void CommandButton::SetValue(bool value) {
    if (value && OnClick) OnClick();
}

void CommandButton::UserMouseDown(std::int32_t Button, std::int32_t Shift) {
    if (!Enabled() || !Visible()) return;
    Parent().UserFocus(*this);
    if (OnMouseDown) OnMouseDown(Button, Shift, 0.0F, 0.0F);
}

void CommandButton::UserClick() {
    if (!Enabled() || !Visible()) return;
    if (OnClick) OnClick();
}

void CommandButton::RestoreDesign() {
    Control::RestoreDesign();
    default_ = Design().Role == ButtonRole::Default;
    cancel_ = Design().Role == ButtonRole::Cancel;
}

}  // namespace tavrolin::forms
