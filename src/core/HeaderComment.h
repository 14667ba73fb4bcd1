#pragma once

#include <string>

namespace tavrolin {

// The comment above the procedures, ending in CR LF: every line of the description behind
// "' ", or "' The <Name> property" when there is no description. A description that ends with a
// line break gives no trailing empty comment line.
std::u16string HeaderComment(const std::u16string& Name, const std::u16string& Description);

}  // namespace tavrolin
