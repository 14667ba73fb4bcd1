#include "lsp/PropertyActions.h"

#include "base/TextHelpers.h"
#include "core/UserTypes.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/HeadlessDialog.h"
#include "vbtext/Declarators.h"
#include "vbtext/Continuation.h"

#include <optional>

namespace tavrolin::lsp {

namespace {

constexpr const char* kEncapsulateKind = "refactor.rewrite";
constexpr const char* kRememberedKind = "refactor";

// The lines of the statement that shown line `line` belongs to.
std::vector<std::u16string> StatementLines(vbhost::FileCodeModule& module, std::int32_t line) {
    std::int32_t first = line;
    while (first > 1 && vbtext::EndsWithContinuation(module.Lines(first - 1))) --first;
    std::vector<std::u16string> lines;
    for (std::int32_t current = first; current <= module.CountOfLines(); ++current) {
        lines.push_back(module.Lines(current));
        if (!vbtext::EndsWithContinuation(lines.back())) break;
    }
    return lines;
}

}  // namespace

std::u16string PropertyNameOf(const std::u16string& variable) {
    if (variable.size() >= 2 && (variable[0] == u'm' || variable[0] == u'M') && variable[1] == u'_')
        return variable.substr(2);
    if (variable.size() >= 2 && variable[0] == u'm' && variable[1] >= u'A' && variable[1] <= u'Z')
        return variable.substr(1);
    return variable;
}

std::vector<ActionCandidate> EncapsulateCandidates(vbhost::FileCodeModule& module, std::int32_t fileLine,
                                                   const std::vector<std::u16string>& objectTypes,
                                                   const UserTypeSource& userTypes) {
    const std::int32_t line = module.CodeLineOfFileLine(fileLine);
    if (line < 1 || line > module.CountOfLines() || line > module.CountOfDeclarationLines()) return {};
    // A header or attribute line maps to the shown line above it: not a declaration.
    if (module.FileLinesOfCodeLines()[static_cast<std::size_t>(line - 1)] != fileLine) return {};

    std::optional<std::vector<UserTypeDeclaration>> ownTypes;  // read for the first user-defined type
    std::vector<ActionCandidate> candidates;
    for (const vbtext::DeclaredVariable& variable : vbtext::ReadVariableStatement(vbtext::JoinContinuedLines(StatementLines(module, line)))) {
        if (variable.IsArray) continue;
        const std::u16string name = PropertyNameOf(variable.Name);
        if (!IsValidName(name, false, false) || module.MemberName(name)) continue;
        HeadlessDialog inputs(objectTypes, userTypes);
        inputs.SetName(name);
        inputs.SetMemberVariable(variable.Name);
        inputs.SetDataType(variable.DataType);
        if (variable.IsNew || variable.WithEvents) inputs.SetObjectState(1);
        const bool object = inputs.CurrentRequest().ObjectState == 1;
        inputs.SelectKind(static_cast<std::int32_t>(object ? PropertyKind::ReadOnly : PropertyKind::ReadWrite));
        if (inputs.CurrentRequest().UserDefinedType) {
            if (!ownTypes) ownTypes = DeclaredUserTypes(module);
            inputs.SelectScope(static_cast<std::int32_t>(UserTypePropertyScope(variable.DataType, *ownTypes)));
        }
        PropertyRequest request = inputs.CurrentRequest();
        request.MemberDeclared = true;
        if (ValidateRequest(request)) continue;
        candidates.push_back({u"Encapsulate " + variable.Name + u" as property " + name, kEncapsulateKind, request,
                              fileLine});
    }
    return candidates;
}

std::vector<ActionCandidate> RememberedCandidates(const HistoryStore& history, const std::vector<std::u16string>& names,
                                                  std::int32_t fileLine, const std::vector<std::u16string>& objectTypes,
                                                  const UserTypeSource& userTypes) {
    std::vector<ActionCandidate> candidates;
    for (const std::u16string& name : names) {
        HeadlessDialog inputs(objectTypes, userTypes);
        inputs.SetName(name);
        history.Recall(inputs);
        const PropertyRequest request = inputs.CurrentRequest();
        if (ValidateRequest(request)) continue;
        candidates.push_back({u"Add remembered property " + name, kRememberedKind, request, fileLine});
    }
    return candidates;
}

}  // namespace tavrolin::lsp
