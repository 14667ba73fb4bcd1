#pragma once

#include "vbtext/Lexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbtext {

// The one rule of line continuation: a physical line continues on the next when it ends with an
// underscore that is the line's first character or follows a blank (a space or a tab); blanks
// may follow the underscore. `a_` ends in a name, and `"_` in a string.
template <class Char>
constexpr bool EndsWithContinuation(std::basic_string_view<Char> line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlankChar(line[end - 1])) --end;
    return end > 0 && line[end - 1] == Char('_') && (end == 1 || IsBlankChar(line[end - 2]));
}
constexpr bool EndsWithContinuation(std::string_view line) { return EndsWithContinuation<char>(line); }
constexpr bool EndsWithContinuation(std::u16string_view line) { return EndsWithContinuation<char16_t>(line); }

// A continued physical line without its continuation mark (the underscore and the blanks after
// it), as it joins the next one.
template <class Char>
constexpr std::basic_string_view<Char> WithoutContinuation(std::basic_string_view<Char> line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlankChar(line[end - 1])) --end;
    return line.substr(0, end > 0 ? end - 1 : 0);
}

// A statement's physical lines joined, their continuation marks removed.
std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines);

}  // namespace tavrolin::vbtext
