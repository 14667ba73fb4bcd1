#pragma once

#include "core/PropertyRequest.h"

#include <string>

namespace tavrolin {

// The text Copy puts on the clipboard: the declaration and the statement, each behind its NOTE
// comment line, then the procedures. Empty pieces contribute nothing.
std::u16string ClipboardText(const std::u16string& DeclarationText, const std::u16string& InitText,
                             const std::u16string& ProcedureText);

}  // namespace tavrolin
