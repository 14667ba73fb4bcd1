#include "core/ErrorReport.h"

namespace tavrolin {

std::u16string ErrorReportText(const VbError& error) {
    const std::string number = std::to_string(error.Number());
    return error.Description() + u"\r\r[ErrorCode = " + std::u16string(number.begin(), number.end()) + u"]";
}

}  // namespace tavrolin
