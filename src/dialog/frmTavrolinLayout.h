#pragma once

#include "platform/forms/FormDesign.h"

namespace tavrolin {

// The window "Add New Property Procedure": every control with its name, index, kind, caption,
// rectangle in twips, frame, tab index, starting value and button role.
const forms::FormDesign& frmTavrolinLayout();

}  // namespace tavrolin
