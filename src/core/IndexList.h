#pragma once

#include <string>

namespace tavrolin {

// The property's parameter names in parentheses, as appended to the member variable to index it:
// "Optional " and "ByVal " removed, each " As " removed with the type name after it. Empty for
// empty arguments.
std::u16string IndexList(const std::u16string& Arguments);

}  // namespace tavrolin
