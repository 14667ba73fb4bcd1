#include "core/Validation.h"

#include "base/TextHelpers.h"

namespace tavrolin {

std::optional<Refusal> ValidateRequest(const PropertyRequest& request) {
    if (!IsValidName(request.Name, false, false))
        return Refusal{RequestField::Name, u"Insert a valid property name", u"cboName"};
    if (!request.MemberVariable.empty() && !IsValidName(request.MemberVariable, false, true))
        return Refusal{RequestField::MemberVariable, u"Insert a valid variable name", u"txtVariable"};
    if (!IsValidName(request.DataType, false, false))
        return Refusal{RequestField::DataType, u"Insert a valid data type", u"cboDataType"};
    return std::nullopt;
}

}  // namespace tavrolin
