#pragma once

#include "core/PropertyRequest.h"

#include <string>

namespace tavrolin {

// The property procedures a request generates.
struct PropertyProcedures {
    bool Get = false;
    bool Let = false;
    bool Set = false;
};
PropertyProcedures ProceduresOf(const PropertyRequest& request);

// The declaration, initialisation statement and procedures of a validated request.
// A Scope outside 0..3 throws VbError.
GeneratedProperty GenerateProperty(const PropertyRequest& request);

// The keyword before each procedure heading ("", "Public ", "Friend ", "Private ").
// A Scope outside 0..3 throws VbError 5.
std::u16string ScopePrefix(Scope scope);

}  // namespace tavrolin
