#pragma once

#include "base/TextHelpers.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <string_view>

namespace tavrolin::vbtext {

// Small lexical helpers over VB source text, as Windows-1252 bytes or as 16-bit text. Keywords
// and names compare without regard to ASCII case.

template <class Char>
constexpr bool IsBlankChar(Char c) {
    return c == Char(' ') || c == Char('\t');
}

// Letters, digits, underscore and every non-ASCII character make up words and names.
template <class Char>
constexpr bool IsWordChar(Char c) {
    const auto u = static_cast<std::make_unsigned_t<Char>>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u >= 0x80;
}

namespace detail {
struct WordBytes {
    bool is[256] = {};
    constexpr WordBytes() {
        for (int c = 0; c < 256; ++c) is[c] = IsWordChar(static_cast<unsigned char>(c));
    }
};
inline constexpr WordBytes kWordBytes{};
}  // namespace detail

constexpr bool IsWordChar(char c) { return detail::kWordBytes.is[static_cast<unsigned char>(c)]; }

template <class Char>
std::size_t SkipBlanks(std::basic_string_view<Char> text, std::size_t pos) {
    while (pos < text.size() && IsBlankChar(text[pos])) ++pos;
    return pos;
}

// The word starting at pos (possibly empty); pos moves past it.
template <class Char>
std::basic_string_view<Char> ReadWord(std::basic_string_view<Char> text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsWordChar(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// `word` equals the lower-case ASCII keyword (or file extension) without regard to case.
template <class Char>
bool IsKeyword(std::basic_string_view<Char> word, std::string_view lowerKeyword) {
    if (word.size() != lowerKeyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (FoldAscii(word[i]) != Char(lowerKeyword[i])) return false;
    return true;
}

template <class Char>
bool SameName(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) { return FoldAscii(x) == FoldAscii(y); });
}

// Text with blanks removed at both ends.
template <class Char>
std::basic_string_view<Char> TrimBlanks(std::basic_string_view<Char> text) {
    const std::size_t begin = SkipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > begin && IsBlankChar(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace tavrolin::vbtext
