#pragma once

#include <string>

namespace tavrolin::forms {

// The access key a caption marks with '&' (folded to upper case), or 0 when it has none.
// "&&" stands for a literal ampersand.
char16_t AccessKey(const std::u16string& caption);

// The caption as shown: marking ampersands removed, "&&" shown as "&".
std::u16string DisplayCaption(const std::u16string& caption);

}  // namespace tavrolin::forms
