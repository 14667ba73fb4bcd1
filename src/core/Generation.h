#pragma once

#include "core/PropertyRequest.h"

namespace tavrolin {

// The declaration, initialisation statement and procedures of a validated request.
// A Scope outside 0..3 throws VbError.
GeneratedProperty GenerateProperty(const PropertyRequest& request);

}  // namespace tavrolin
