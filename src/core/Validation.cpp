#include "core/Validation.h"

#include "base/TextHelpers.h"
#include "core/ReservedWords.h"

namespace tavrolin {

namespace {

// A reserved word cannot name the variable. The members after a dot belong to another object,
// and Me before one is the object itself.
bool IsReservedVariable(const std::u16string& memberVariable) {
    const std::size_t dot = memberVariable.find(u'.');
    const std::u16string variable = memberVariable.substr(0, dot);
    return IsReservedWord(variable) && !(dot != std::u16string::npos && TextEquals(variable, u"Me"));
}

}  // namespace

std::optional<Refusal> ValidateRequest(const PropertyRequest& request) {
    if (!IsValidName(request.Name, false, false) || IsReservedWord(request.Name))
        return Refusal{RequestField::Name, u"Insert a valid property name"};
    if (!request.MemberVariable.empty() &&
        (!IsValidName(request.MemberVariable, false, true) || IsReservedVariable(request.MemberVariable)))
        return Refusal{RequestField::MemberVariable, u"Insert a valid variable name"};
    if (!IsValidName(request.DataType, false, false))
        return Refusal{RequestField::DataType, u"Insert a valid data type"};
    return std::nullopt;
}

}  // namespace tavrolin
