#include "dialog/MessageReporter.h"

#include "core/ErrorReport.h"
#include "platform/forms/WindowSystem.h"

namespace tavrolin {

void MessageReporter::Refused(const std::u16string& message) const {
    windows_.MsgBox(message, forms::vbExclamation, kApplicationTitle);
}

void MessageReporter::Failed(const std::u16string& message) const {
    windows_.MsgBox(message, forms::vbCritical, kApplicationTitle);
}

void MessageReporter::ErrorReport(const VbError& error) const { Failed(ErrorReportText(error)); }

}  // namespace tavrolin
