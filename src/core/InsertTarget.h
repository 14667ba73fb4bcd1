#pragma once

#include <cstdint>
#include <string>

namespace tavrolin {

// Insert writes only into components that can hold property procedures: not into a standard
// module, a resource file or a related document.
bool AcceptsInsert(std::int32_t componentType);

// Forms and MDI forms take properties but no default member.
bool AcceptsDefaultMember(std::int32_t componentType);

// What a component of that type is called in a message ("a standard module", "a form", ...).
std::u16string ComponentKindText(std::int32_t componentType);

}  // namespace tavrolin
