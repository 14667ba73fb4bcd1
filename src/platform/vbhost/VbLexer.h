#pragma once

#include <cstddef>
#include <string_view>

namespace tavrolin::vbhost {

// Small lexical helpers over VB source text. Keywords compare without regard to ASCII case.

inline bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

// Letters, digits, underscore and every non-ASCII character make up words and names.
inline bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c >= 0x80;
}

std::size_t SkipBlanks(std::u16string_view text, std::size_t pos);

// The word starting at pos (possibly empty); pos moves past it.
std::u16string_view ReadWord(std::u16string_view text, std::size_t& pos);

// `word` equals the lower-case ASCII keyword without regard to case.
bool IsKeyword(std::u16string_view word, std::u16string_view lowerKeyword);

// Names compare without regard to ASCII case.
bool SameName(std::u16string_view a, std::u16string_view b);

// Text with blanks removed at both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

}  // namespace tavrolin::vbhost
