#pragma once

#include "base/VbError.h"

#include <string>

namespace tavrolin {

// The text of the error report (style 16): description, CR CR, "[ErrorCode = n]".
std::u16string ErrorReportText(const VbError& error);

}  // namespace tavrolin
