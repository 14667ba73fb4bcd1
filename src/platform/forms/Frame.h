#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

namespace tavrolin::forms {

// A captioned box; the option buttons it holds form one group.
class Frame : public Control {
public:
    using Control::Control;
    bool TakesFocus() const override { return false; }
    void UserAccessKey() override {
        if (Control* next = Parent().NextTabStop(this)) FocusOn(*next);
    }
};

}  // namespace tavrolin::forms
