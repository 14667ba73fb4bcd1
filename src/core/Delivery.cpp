#include "core/Delivery.h"

#include "base/VbError.h"
#include "core/ClipboardText.h"
#include "core/Generation.h"
#include "core/InsertRefusal.h"
#include "core/ModuleQueries.h"
#include "vbtext/Continuation.h"

#include <algorithm>

namespace tavrolin {

namespace {

std::shared_ptr<vbide::CodeModule> CodeModuleOf(const std::shared_ptr<vbide::VBComponent>& component) {
    auto module = component ? component->CodeModule() : nullptr;
    if (!module) throw StandardError(vberr::ObjectVariableNotSet);
    return module;
}

// The initialisation statement goes where PlaceOfInitStatement says.
void InsertInitialisation(vbide::CodeModule& module, const std::u16string& eventName, const std::u16string& InitText) {
    const InitStatementPlace place = PlaceOfInitStatement(module, eventName);
    switch (place.kind) {
    case InitStatementPlace::Kind::NewProcedure:
        module.AddFromString(u"\r\nPrivate Sub " + eventName + u"()\r\n\t" + InitText + u"\r\nEnd Sub\r\n\r\n");
        return;
    case InitStatementPlace::Kind::BeforeLine: module.InsertLines(place.line, u"\t" + InitText); return;
    case InitStatementPlace::Kind::NoLineOfItsOwn: break;
    }
    throw VbError(vberr::InvalidProcedureCall, NoLineOfItsOwnText(u"The module", eventName));
}

// The line one past the first line after the procedure's block, where the forward skip lands.
std::int32_t PastBlock(vbide::CodeModule& module, const std::u16string& name, vbide::vbext_ProcKind kind) {
    return module.ProcStartLine(name, kind) + module.ProcCountLines(name, kind) + 1;
}

// The forward skip steps over the blank line that usually separates procedures. Where the line
// after the block is not blank (the next procedure's comment or heading), that step would
// part the next procedure from it: stop in front of that line instead.
std::int32_t PastSeparator(vbide::CodeModule& module, std::int32_t line, const std::u16string& next) {
    if (next.empty()) return line;
    const std::u16string separator = module.Lines(line - 1, 1);
    const bool blank = separator.find_first_not_of(u" \t") == std::u16string::npos;
    return blank ? line : line - 1;
}

}  // namespace

void CopyToClipboard(Clipboard& clipboard, const std::u16string& DeclarationText, const std::u16string& InitText,
                     const std::u16string& ProcedureText) {
    const std::u16string text = ClipboardText(DeclarationText, InitText, ProcedureText);
    clipboard.Clear();
    clipboard.SetText(text);
}

void InsertIntoModule(const std::shared_ptr<vbide::VBComponent>& TargetComponent,
                      const std::u16string& DeclarationText, const std::u16string& InitText,
                      const std::u16string& ProcedureText, const std::u16string& Name,
                      const std::u16string& Description, bool DefaultMember) {
    const auto module = CodeModuleOf(TargetComponent);
    const std::u16string eventName = InitText.empty() ? std::u16string() : InitEventName(TargetComponent->Type());
    // Nothing changes when the statement would have nowhere to go.
    if (!InitText.empty() &&
        PlaceOfInitStatement(*module, eventName).kind == InitStatementPlace::Kind::NoLineOfItsOwn)
        throw VbError(vberr::InvalidProcedureCall, NoLineOfItsOwnText(TargetComponent->Name(), eventName));
    if (!DeclarationText.empty()) module->InsertLines(module->CountOfDeclarationLines() + 1, DeclarationText);
    if (!InitText.empty()) InsertInitialisation(*module, eventName, InitText);

    // A line past the end appends; the caret goes to where the text really starts.
    const std::int32_t line = std::min(ProcedureInsertionLine(*module), module->CountOfLines() + 1);
    module->InsertLines(line, ProcedureText);
    module->CodePane()->SetSelection(line, 1, line, 1);

    if (!Description.empty()) module->Members()->Item(Name)->SetDescription(Description);
    if (DefaultMember) module->Members()->Item(Name)->SetProcedureId(0);
}

std::optional<Refusal> InsertProperty(const std::shared_ptr<vbide::VBComponent>& TargetComponent,
                                      const PropertyRequest& request) {
    if (!TargetComponent) throw StandardError(vberr::ObjectVariableNotSet);
    if (auto refusal = InsertRefusal(*TargetComponent, request)) return refusal;
    const auto module = CodeModuleOf(TargetComponent);
    GeneratedProperty generated = GenerateProperty(request);
    if (!generated.DeclarationText.empty() && IsModuleVariableDeclared(*module, request.MemberVariable))
        generated.DeclarationText.clear();
    InsertIntoModule(TargetComponent, generated.DeclarationText, generated.InitText, generated.ProcedureText,
                     request.Name, request.Description, request.DefaultMember);
    return std::nullopt;
}

InitStatementPlace PlaceOfInitStatement(vbide::CodeModule& module, const std::u16string& eventName) {
    if (!HasProcedure(module, eventName, vbide::vbext_pk_Proc)) return {InitStatementPlace::Kind::NewProcedure, 0};
    const std::int32_t end = module.ProcEndLine(eventName, vbide::vbext_pk_Proc);
    if (end == 0)
        return {InitStatementPlace::Kind::BeforeLine, module.ProcStartLine(eventName, vbide::vbext_pk_Proc) +
                                                          module.ProcCountLines(eventName, vbide::vbext_pk_Proc)};
    if (end == module.ProcBodyLine(eventName, vbide::vbext_pk_Proc) || vbtext::EndsWithContinuation(module.Lines(end - 1, 1)))
        return {InitStatementPlace::Kind::NoLineOfItsOwn, end};
    return {InitStatementPlace::Kind::BeforeLine, end};
}

std::u16string NoLineOfItsOwnText(const std::u16string& componentName, const std::u16string& eventName) {
    return componentName + u": the End Sub of " + eventName +
           u" shares a line with other code; put it on a line of its own, then insert again";
}

std::u16string InitEventName(std::int32_t componentType) {
    switch (componentType) {
    case vbide::vbext_ct_VBForm: return u"Form_Initialize";
    case vbide::vbext_ct_VBMDIForm: return u"MDIForm_Initialize";
    case vbide::vbext_ct_PropPage: return u"PropertyPage_Initialize";
    case vbide::vbext_ct_UserControl: return u"UserControl_Initialize";
    case vbide::vbext_ct_DocObject: return u"UserDocument_Initialize";
    default: return u"Class_Initialize";
    }
}

std::int32_t ProcedureInsertionLine(vbide::CodeModule& module) {
    std::int32_t line = 0;
    std::int32_t startColumn = 0;
    std::int32_t endLine = 0;
    std::int32_t endColumn = 0;
    module.CodePane()->GetSelection(line, startColumn, endLine, endColumn);

    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    const std::u16string procedure = module.ProcOfLine(line, kind);
    if (procedure.empty()) return module.CountOfDeclarationLines() + 1;

    if (line <= module.ProcBodyLine(procedure, kind)) {
        // In front of the block and of the same-named procedures directly above it.
        while (line > 1 && module.ProcOfLine(line - 1, kind) == procedure) --line;
        return line;
    }

    // Past the procedure and up to two following procedures of the same name.
    for (int step = 0; step < 2; ++step) {
        line = PastBlock(module, procedure, kind);
        const std::u16string next = module.ProcOfLine(line, kind);
        if (next != procedure) return PastSeparator(module, line, next);
    }
    line = PastBlock(module, procedure, kind);
    return PastSeparator(module, line, module.ProcOfLine(line, kind));
}

}  // namespace tavrolin
