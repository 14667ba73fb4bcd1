#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrolin {

// UTF-8 at the command line and the standard streams. Ill-formed input decodes to U+FFFD;
// a lone surrogate encodes as U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view bytes);

// One character of UTF-8 text: the code point at a position and the bytes it takes. An ill-formed
// sequence is U+FFFD over the bytes FromUtf8 replaces with it.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;
};
Utf8Char DecodeUtf8At(std::string_view bytes, std::size_t pos) noexcept;

// The UTF-16 code units of the character: 2 above U+FFFF, else 1.
constexpr std::size_t Utf16Units(char32_t codePoint) noexcept { return codePoint >= 0x10000 ? 2 : 1; }

}  // namespace tavrolin
