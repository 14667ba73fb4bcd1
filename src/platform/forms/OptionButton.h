#pragma once

#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>

namespace tavrolin::forms {

// An option button; the buttons with the same container (a frame, or the form) are one group.
class OptionButton : public Control {
public:
    OptionButton(Form& form, const ControlDesign& design);

    bool Value() const { return value_; }
    // True selects it: the others of its group are cleared and Click is raised with its index
    // (not when it was selected already). False only clears it.
    void SetValue(bool value);

    // The user clicked (or used its access key or an arrow key): selects it and raises Click,
    // also when it was already selected. Ignored while disabled.
    void UserClick();
    void UserAccessKey() override {
        FocusOn(*this);
        UserClick();
    }
    // The user pressed an arrow key on it: the next (or previous) button of its group that can
    // take the focus, in tab order and round the end, takes the focus and is clicked.
    void UserMoveInGroup(bool forward);

    std::function<void(std::int32_t Index)> OnClick;

    void RestoreDesign() override;

private:
    void Select();
    bool value_;
};

}  // namespace tavrolin::forms
