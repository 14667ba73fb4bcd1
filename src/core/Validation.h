#pragma once

#include "core/PropertyRequest.h"

#include <optional>
#include <string>

namespace tavrolin {

// What a refusal is about: a field of the request, or the component Insert would write into.
enum class RequestField { Name, MemberVariable, DataType, DefaultMember, Target };

// The first field a request is refused for, and the message shown (style 48); the dialog puts
// the focus on the field's box.
struct Refusal {
    RequestField Field;
    std::u16string Message;  // e.g. "Insert a valid property name"

    bool operator==(const Refusal&) const = default;
};

std::optional<Refusal> ValidateRequest(const PropertyRequest& request);

}  // namespace tavrolin
