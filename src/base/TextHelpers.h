#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrolin {

enum class CompareMode : std::int32_t {
    ExactCompare = 0,  // by character code
    TextCompare = 1,   // ASCII letters without regard to case, everything else by code
};

// Every occurrence of `searched` replaced by `replacement`. The search resumes just past an
// inserted replacement, or one position past the point of an empty replacement's removal.
std::u16string ReplaceText(const std::u16string& text, const std::u16string& searched,
                           const std::u16string& replacement, CompareMode mode);

// Position (from 1) of the first character at or after `start` that is in `set`; 0 if none.
std::int32_t FindFirstOf(std::int32_t start, const std::u16string& text, const std::u16string& set,
                         CompareMode mode);

// Position (from 1) of `searched` in `text` at or after `start`; 0 if none.
std::int32_t FindText(std::int32_t start, const std::u16string& text, const std::u16string& searched,
                      CompareMode mode);

// The identifier rule for property names, member variables and data types.
bool IsValidName(const std::u16string& text, bool suffixAllowed, bool dotAllowed);
// The same rule over Windows-1252 bytes (any byte above 127 is no letter of a name).
bool IsValidName(std::string_view bytes, bool suffixAllowed, bool dotAllowed);

// ASCII-only case folding, as TextCompare uses it, for characters of any width (a Windows-1252
// byte, a 16-bit character).
template <class Char>
constexpr Char FoldAscii(Char c) noexcept {
    return (c >= Char('A') && c <= Char('Z')) ? Char(c - Char('A') + Char('a')) : c;
}
constexpr char16_t FoldCase(char16_t c) noexcept { return FoldAscii(c); }
std::u16string ToLowerAscii(std::u16string text);
std::string ToLowerAscii(std::string text);
bool TextEquals(std::u16string_view a, std::u16string_view b) noexcept;

// A name (a file's path, a component's name) or a text that names one, as a message shows it: as
// it is when it has at most `most` characters, else its beginning and its end around an ellipsis,
// so that a long path still shows where it starts and its file name. Characters are code points:
// a surrogate pair or a UTF-8 sequence is never cut. The UTF-8 form takes any bytes (a path need
// not be valid UTF-8).
inline constexpr std::size_t kMessageNameLength = 160;
std::u16string ShortenedForMessage(std::u16string_view name, std::size_t most = kMessageNameLength);
std::string ShortenedForMessage(std::string_view utf8Name, std::size_t most = kMessageNameLength);

}  // namespace tavrolin
