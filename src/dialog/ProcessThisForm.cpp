#include "dialog/frmTavrolin.h"

#include "core/Delivery.h"
#include "core/ErrorReport.h"
#include "core/Generation.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/ApplicationTitle.h"
#include "platform/forms/WindowSystem.h"
#include "base/Utf8.h"

#include <exception>

namespace tavrolin {

bool frmTavrolin::ProcessThisForm(bool InsertMode) {
    const PropertyRequest request = CurrentRequest();
    if (const auto refusal = ValidateRequest(request)) {
        Refuse(*refusal);
        return true;
    }
    try {
        const auto refusal = Deliver(InsertMode, request);
        if (!refusal) return false;
        Refuse(*refusal);
    } catch (const VbError& error) {
        windows_.MsgBox(ErrorReportText(error), forms::vbCritical, kApplicationTitle);
    } catch (const std::exception& error) {
        windows_.MsgBox(ErrorReportText(VbError(51, u"Internal error: " + FromUtf8(error.what()))), forms::vbCritical,
                        kApplicationTitle);
    }
    return true;
}

void frmTavrolin::Refuse(const Refusal& refusal) {
    windows_.MsgBox(refusal.Message, forms::vbExclamation, kApplicationTitle);
    if (forms::Control* box = form_.FindControl(refusal.FocusControl)) form_.UserFocus(*box);
}

std::optional<Refusal> frmTavrolin::Deliver(bool InsertMode, const PropertyRequest& request) {
    if (InsertMode) return InsertProperty(TargetComponent_, request);
    const GeneratedProperty generated = GenerateProperty(request);
    CopyToClipboard(clipboard_, generated.DeclarationText, generated.InitText, generated.ProcedureText);
    return std::nullopt;
}

}  // namespace tavrolin
