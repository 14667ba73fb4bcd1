#pragma once

#include "platform/forms/Control.h"

#include <cstdint>
#include <functional>

namespace tavrolin::forms {

// The states of a check box (VB CheckBoxConstants).
enum CheckBoxValue : std::int32_t { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// A three-state check box: 0 unchecked, 1 checked, 2 grayed.
class CheckBox : public Control {
public:
    CheckBox(Form& form, const ControlDesign& design);

    CheckBoxValue Value() const { return value_; }
    // Raises Click when the value changes; a value outside 0..2 throws VbError 380 and
    // changes nothing.
    void SetValue(std::int32_t value);

    // The user clicked (or pressed Space or the access key): checked becomes unchecked,
    // anything else checked; Click is raised. Ignored while disabled.
    void UserClick();
    void UserAccessKey() override {
        FocusOn(*this);
        UserClick();
    }

    std::function<void()> OnClick;

    void RestoreDesign() override;

private:
    CheckBoxValue value_;
};

}  // namespace tavrolin::forms
