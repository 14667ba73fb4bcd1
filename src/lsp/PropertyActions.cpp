#include "lsp/PropertyActions.h"

#include "base/TextHelpers.h"
#include "core/UserTypes.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/FieldRequest.h"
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
        const PropertyRequest request = FieldRequest(variable, name, variable.Name, objectTypes, userTypes, [&] {
            if (!ownTypes) ownTypes = DeclaredUserTypes(module);
            return *ownTypes;
        });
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
