#pragma once

#include "app/GenerateOptions.h"

namespace tavrolin {

namespace forms {
class Form;
}

// Gives every option that was set to the dialog control it stands for, through the control's
// own assignment, so the dialog's change and click handling runs as it does for the user: the
// name first (it proposes the member variable), then the inputs in the dialog's order, the object
// state after the data type so that it overrides the data-type rule, as a recalled record's does.
// A value a control cannot take throws its VbError.
void FillControls(const GenerateOptions& options, forms::Form& dialog);

}  // namespace tavrolin
