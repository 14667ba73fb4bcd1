#include "core/Validation.h"

#include "base/TextHelpers.h"
#include "vbtext/Keywords.h"

namespace tavrolin {

namespace {

// A reserved word cannot name the variable. The members after a dot belong to another object,
// and Me before one is the object itself.
bool IsReservedVariable(const std::u16string& memberVariable) {
    const std::size_t dot = memberVariable.find(u'.');
    const std::u16string variable = memberVariable.substr(0, dot);
    return vbtext::IsReservedWord(variable) && !(dot != std::u16string::npos && TextEquals(variable, u"Me"));
}

bool IsOneLine(const std::u16string& text) { return text.find_first_of(u"\r\n") == std::u16string::npos; }

}  // namespace

std::optional<Refusal> ValidateRequest(const PropertyRequest& request) {
    if (!IsValidName(request.Name, false, false) || vbtext::IsReservedWord(request.Name))
        return Refusal{RequestField::Name, u"Insert a valid property name"};
    if (!IsOneLine(request.Arguments)) return Refusal{RequestField::Arguments, u"Insert the arguments on one line"};
    if (!request.MemberVariable.empty() &&
        (!IsValidName(request.MemberVariable, false, true) || IsReservedVariable(request.MemberVariable)))
        return Refusal{RequestField::MemberVariable, u"Insert a valid variable name"};
    if (!IsOneLine(request.InitValue))
        return Refusal{RequestField::InitValue, u"Insert the initial value on one line"};
    if (!IsValidName(request.DataType, false, false))
        return Refusal{RequestField::DataType, u"Insert a valid data type"};
    return std::nullopt;
}

}  // namespace tavrolin
