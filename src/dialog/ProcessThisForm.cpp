#include "dialog/frmTavrolin.h"

#include "core/Delivery.h"
#include "core/Generation.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/MessageReporter.h"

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
    } catch (...) {
        MessageReporter(windows_).ErrorReport(CurrentError());
    }
    return true;
}

void frmTavrolin::Refuse(const Refusal& refusal) {
    MessageReporter(windows_).Refused(refusal.Message);
    if (forms::Control* box = BoxOf(refusal.Field)) form_.UserFocus(*box);
}

std::optional<Refusal> frmTavrolin::Deliver(bool InsertMode, const PropertyRequest& request) {
    if (InsertMode) {
        std::optional<Refusal> refusal;
        const auto insert = [&] { refusal = InsertProperty(TargetComponent_, request); };
        if (SaveInsert) SaveInsert(TargetComponent_, insert);
        else insert();
        return refusal;
    }
    const GeneratedProperty generated = GenerateProperty(request);
    CopyToClipboard(clipboard_, generated.DeclarationText, generated.InitText, generated.ProcedureText);
    return std::nullopt;
}

}  // namespace tavrolin
