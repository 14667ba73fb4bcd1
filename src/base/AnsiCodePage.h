#pragma once

#include <string>
#include <string_view>

namespace tavrolin {

// Windows-1252, the ANSI code page of the history file, the add-in list file and VB6 sources.
// The five bytes the code page leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) decode to the
// C1 characters of the same value and encode back to those bytes, so untouched text round-trips.
std::u16string DecodeAnsi(std::string_view bytes);

// The characters of `bytes` written to `out`, which has room for bytes.size() of them.
void DecodeAnsiInto(std::string_view bytes, char16_t* out) noexcept;

// The character of one byte.
char16_t DecodeAnsiChar(char byte) noexcept;

// A character the code page cannot hold (a surrogate pair counting as one) becomes '?'.
std::string EncodeAnsi(std::u16string_view text);

// EncodeAnsi(text) appended to `out`.
void AppendAnsi(std::string& out, std::u16string_view text);

}  // namespace tavrolin
