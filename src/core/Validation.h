#pragma once

#include "core/PropertyRequest.h"

#include <optional>
#include <string>

namespace tavrolin {

// What a refusal is about: a field of the request, or the component Insert would write into.
enum class RequestField { Name, Arguments, MemberVariable, InitValue, DataType, DefaultMember, Target };

// The first field a request is refused for, and the message shown (style 48); the dialog puts
// the focus on the field's box.
struct Refusal {
    RequestField Field;
    std::u16string Message;  // e.g. "Insert a valid property name"

    bool operator==(const Refusal&) const = default;
};

// The names by the name rules; the arguments and the initial value, which go into the code as
// they are, on one line each (the dialog's boxes for them hold one line).
std::optional<Refusal> ValidateRequest(const PropertyRequest& request);

}  // namespace tavrolin
