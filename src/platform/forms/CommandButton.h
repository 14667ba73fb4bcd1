#pragma once

#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>

namespace tavrolin::forms {

// Mouse buttons and Shift states as VB passes them to MouseDown.
inline constexpr std::int32_t vbLeftButton = 1;
inline constexpr std::int32_t vbRightButton = 2;
inline constexpr std::int32_t vbMiddleButton = 4;
inline constexpr std::int32_t vbShiftMask = 1;
inline constexpr std::int32_t vbCtrlMask = 2;
inline constexpr std::int32_t vbAltMask = 4;

class CommandButton : public Control {
public:
    CommandButton(Form& form, const ControlDesign& design);

    // At most one button of a form is the default (Enter) and one the cancel (Esc) button:
    // making one the default clears the others.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value);

    // VB Value = True: presses the button, raising Click.
    void SetValue(bool value);

    // The user pressed a mouse button on it: it takes the focus, then MouseDown is raised.
    void UserMouseDown(std::int32_t Button, std::int32_t Shift);
    // The user clicked it, or pressed it from the keyboard. Ignored while disabled or hidden.
    void UserClick();
    void UserAccessKey() override {
        FocusOn(*this);
        UserClick();
    }

    std::function<void(std::int32_t Button, std::int32_t Shift, float X, float Y)> OnMouseDown;
    std::function<void()> OnClick;

    void RestoreDesign() override;

private:
    void SetRole(bool CommandButton::*role, bool value);
    bool default_;
    bool cancel_;
};

}  // namespace tavrolin::forms
