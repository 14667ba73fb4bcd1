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
        windows_.MsgBox(refusal->Message, forms::vbExclamation, kApplicationTitle);
        if (forms::Control* box = form_.FindControl(refusal->FocusControl)) form_.UserFocus(*box);
        return true;
    }
    try {
        Deliver(InsertMode, request);
        return false;
    } catch (const VbError& error) {
        windows_.MsgBox(ErrorReportText(error), forms::vbCritical, kApplicationTitle);
    } catch (const std::exception& error) {
        windows_.MsgBox(ErrorReportText(VbError(51, u"Internal error: " + FromUtf8(error.what()))), forms::vbCritical,
                        kApplicationTitle);
    }
    return true;
}

void frmTavrolin::Deliver(bool InsertMode, const PropertyRequest& request) {
    const GeneratedProperty generated = GenerateProperty(request);
    if (!InsertMode) {
        CopyToClipboard(clipboard_, generated.DeclarationText, generated.InitText, generated.ProcedureText);
        return;
    }
    if (!TargetComponent_)
        throw VbError(vberr::ObjectVariableNotSet, u"Object variable or With block variable not set");
    InsertIntoModule(TargetComponent_, generated.DeclarationText, generated.InitText, generated.ProcedureText,
                     request.Name, request.Description, request.DefaultMember);
}

}  // namespace tavrolin
