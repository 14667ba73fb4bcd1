/*
 * Finds line breaks in byte and 16-bit text, and builds line splitting and CR LF conversion on
 * that search. The splitters and the converter pass a lambda to ForEachLine, which calls
 * FindLineBreak for each stop and treats CR LF as one end. The split results are views, so the
 * text must outlive them.
 */
#include "vbtext/LineEnds.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin::vbtext {

std::size_t FindLineBreak(std::string_view bytes, std::size_t from) noexcept {
    const char* data = bytes.data();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time: lines are long and breaks rare.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // A load reads 16 bytes, so fewer than 16 left go to the byte loop below.
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        // Bit n of the mask stands for byte n, so the lowest set bit is the earliest break: mask
        // 0b1100 gives i + 2.
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < bytes.size(); ++i)
        if (data[i] == '\r' || data[i] == '\n') return i;
    return std::string_view::npos;
}

std::size_t FindLineBreak(std::u16string_view text, std::size_t from) noexcept {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n') return i;
    return std::u16string_view::npos;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    ForEachLine(text, [&lines](std::u16string_view line, std::u16string_view) { lines.push_back(line); });
    // ForEachLine makes no call for empty text, so this keeps the result from being empty.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

std::vector<std::string_view> SplitKeepingLineEnds(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(text, [&](std::string_view line, std::string_view end) {
        // The end directly follows its line in the text, so one view covers both.
        lines.push_back(text.substr(static_cast<std::size_t>(line.data() - text.data()), line.size() + end.size()));
    });
    return lines;
}

std::size_t TrailingLineEndLength(std::string_view line) noexcept {
    // Tested first, since CR LF also ends with LF and would otherwise count as 1.
    if (line.ends_with("\r\n")) return 2;
    if (line.ends_with('\n') || line.ends_with('\r')) return 1;
    return 0;
}

std::u16string WithCrLfBreaks(std::u16string_view text) {
    std::u16string out;
    // A lower bound: each lone CR or LF adds a unit, so "a\nb" grows from 3 to 4.
    out.reserve(text.size());
    ForEachLine(text, [&out](std::u16string_view line, std::u16string_view end) {
        out += line;
        if (!end.empty()) out += u"\r\n";
    });
    return out;
}

}  // namespace tavrolin::vbtext
