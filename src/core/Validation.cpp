#include "core/Validation.h"

#include "base/TextHelpers.h"

namespace tavrolin {

std::optional<Refusal> ValidateRequest(const PropertyRequest& request) {
    if (!IsValidName(request.Name, false, false))
        return Refusal{RequestField::Name, u"Insert a valid property name"};
    if (!request.MemberVariable.empty() && !IsValidName(request.MemberVariable, false, true))
        return Refusal{RequestField::MemberVariable, u"Insert a valid variable name"};
    if (!IsValidName(request.DataType, false, false))
        return Refusal{RequestField::DataType, u"Insert a valid data type"};
    return std::nullopt;
}

}  // namespace tavrolin
