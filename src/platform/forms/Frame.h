#pragma once

#include "platform/forms/Control.h"

namespace tavrolin::forms {

// A captioned box; the option buttons it holds form one group.
class Frame : public Control {
public:
    using Control::Control;
};

}  // namespace tavrolin::forms
