#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbtext {

// Line ends of VB text, as bytes or as 16-bit text: CR LF, a lone CR and a lone LF each end a
// line; a last line without one counts, and nothing follows a final line end.

// The index of the first CR or LF at or after `from`; npos when there is none.
std::size_t FindLineBreak(std::string_view bytes, std::size_t from) noexcept;
std::size_t FindLineBreak(std::u16string_view text, std::size_t from) noexcept;

// The length of the line end at `pos` (a CR or LF): 2 for CR LF, else 1.
template <class Char>
constexpr std::size_t LineEndLengthAt(std::basic_string_view<Char> text, std::size_t pos) noexcept {
    return text[pos] == Char('\r') && pos + 1 < text.size() && text[pos + 1] == Char('\n') ? 2 : 1;
}

// Calls take(line, end) for every line of `text`: `line` without its line end, `end` the line end
// ("\r\n", "\r", "\n", or empty for a last line without one). Both view `text`; an empty text
// has no line, and empty lines are passed too.
template <class Char, class Take>
void ForEachLine(std::basic_string_view<Char> text, Take&& take) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = FindLineBreak(text, start);
        if (stop == std::basic_string_view<Char>::npos) {
            take(text.substr(start), std::basic_string_view<Char>());
            return;
        }
        const std::size_t length = LineEndLengthAt(text, stop);
        take(text.substr(start, stop - start), text.substr(stop, length));
        start = stop + length;
    }
}

// The lines of a text without their line ends. An empty text is one empty line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// The lines of a text, each with its line end.
std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text);

// The length of the line end that ends `line` (a line with its line end): 0, 1 or 2.
std::size_t TrailingLineEndLength(std::string_view line) noexcept;

// Every CR LF, lone CR and lone LF as CR LF.
std::u16string WithCrLfBreaks(std::u16string_view text);

}  // namespace tavrolin::vbtext
