#pragma once

#include "platform/forms/Control.h"

namespace tavrolin::forms {

// A caption; its access key moves the focus to the next control in tab order.
class Label : public Control {
public:
    using Control::Control;
};

}  // namespace tavrolin::forms
