#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace tavrolin::forms {

// A caption; its access key moves the focus to the next control in tab order.
class Label : public Control {
public:
    using Control::Control;
    bool TakesFocus() const override { return false; }
    void UserAccessKey() override {
        if (Control* next = Parent().NextTabStop(this)) FocusOn(*next);
    }
};

}  // namespace tavrolin::forms
