#pragma once

#include <string>
#include <string_view>

namespace tavrolin {

// UTF-8 at the command line and the standard streams. Ill-formed input decodes to U+FFFD;
// a lone surrogate encodes as U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

}  // namespace tavrolin
