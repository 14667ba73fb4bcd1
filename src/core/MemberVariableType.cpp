#include "core/MemberVariableType.h"

#include "base/TextHelpers.h"

namespace tavrolin {

namespace {

bool SameType(const std::u16string& declared, const std::u16string& dataType) {
    if (TextEquals(declared, dataType)) return true;
    const std::size_t dot = declared.rfind(u'.');
    return dot != std::u16string::npos && TextEquals(declared.substr(dot + 1), dataType);
}

}  // namespace

std::optional<std::u16string> OtherDeclaredType(const MemberVariableDeclarations& declarations,
                                                const std::u16string& dataType) {
    if (declarations.Variables.empty()) return std::nullopt;
    for (const vbtext::DeclaredVariable& variable : declarations.Variables) {
        if (variable.ImpliedType && declarations.Deftype) return std::nullopt;
        if (SameType(variable.DataType, dataType)) return std::nullopt;
    }
    return declarations.Variables.front().DataType;
}

}  // namespace tavrolin
