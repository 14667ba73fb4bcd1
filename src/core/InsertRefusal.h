#pragma once

#include "vbide/VBIDE.h"
#include "core/PropertyRequest.h"
#include "core/Validation.h"

#include <optional>

namespace tavrolin {

// Why Insert may not write this request into the component, checked before anything changes:
// a component that takes no properties, a default member where the component takes none, or
// a procedure the request would generate (same name and kind) that the module already has.
// Nothing when Insert may go ahead. A failing IDE operation throws VbError.
std::optional<Refusal> InsertRefusal(vbide::VBComponent& target, const PropertyRequest& request);

}  // namespace tavrolin
