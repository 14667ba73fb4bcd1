#include "lsp/BufferEdits.h"

#include "base/LineDiff.h"
#include "vbtext/LineEnds.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

namespace tavrolin::lsp {

namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The start of the line that holds `offset`, in `text`.
std::size_t LineStartAtOrBefore(std::string_view text, std::size_t offset) {
    // Between the CR and the LF of one line end: that line.
    if (offset > 0 && offset < text.size() && text[offset - 1] == '\r' && text[offset] == '\n') --offset;
    while (offset > 0 && !IsLineEnd(text[offset - 1])) --offset;
    return offset;
}

// The first line start at or after `offset` of the text `tail` that both sides end with, as an
// offset into `tail`; `lineStart` says whether the tail already begins a line on both sides.
std::size_t FirstLineStartIn(std::string_view tail, bool lineStart) {
    if (lineStart) return 0;
    std::size_t i = 0;
    while (i < tail.size() && !IsLineEnd(tail[i])) ++i;
    if (i < tail.size() && tail[i] == '\r' && i + 1 < tail.size() && tail[i + 1] == '\n') ++i;
    return std::min(i + 1, tail.size());
}

bool BeginsLine(std::string_view text, std::size_t offset) {
    if (offset == 0) return true;
    if (text[offset - 1] == '\n') return true;
    return text[offset - 1] == '\r' && (offset >= text.size() || text[offset] != '\n');
}

// The index of the line of `lines` (those of `text`) that begins at `offset`, a line start or
// the text's end.
std::size_t LineAt(std::string_view text, std::span<const std::string_view> lines, std::size_t offset) {
    const char* const at = text.data() + offset;
    return static_cast<std::size_t>(
        std::lower_bound(lines.begin(), lines.end(), at,
                         [](std::string_view line, const char* p) { return std::less<const char*>()(line.data(), p); }) -
        lines.begin());
}

constexpr std::size_t kBlock = 256;

// The length of the longest common prefix of `a` and `b`, at most `limit`.
std::size_t CommonHead(std::string_view a, std::string_view b, std::size_t limit) {
    std::size_t i = 0;
    while (i + kBlock <= limit && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0) i += kBlock;
    while (i < limit && a[i] == b[i]) ++i;
    return i;
}

// The length of the longest common suffix of `a` and `b`, at most `limit`.
std::size_t CommonTail(std::string_view a, std::string_view b, std::size_t limit) {
    const char* const aEnd = a.data() + a.size();
    const char* const bEnd = b.data() + b.size();
    std::size_t i = 0;
    while (i + kBlock <= limit && std::memcmp(aEnd - i - kBlock, bEnd - i - kBlock, kBlock) == 0) i += kBlock;
    while (i < limit && aEnd[-1 - static_cast<std::ptrdiff_t>(i)] == bEnd[-1 - static_cast<std::ptrdiff_t>(i)]) ++i;
    return i;
}

}  // namespace

std::vector<TextEdit> TextEditsBetween(const TextDocument& document, std::string_view before,
                                       std::span<const std::string_view> beforeLines, std::string_view after,
                                       PositionEncoding encoding) {
    // What both sides begin and end with takes no line diff: only the lines between.
    const std::size_t shorter = std::min(before.size(), after.size());
    const std::size_t head = LineStartAtOrBefore(before, CommonHead(before, after, shorter));
    std::size_t tail = CommonTail(before, after, shorter - head);
    {
        const std::string_view common = before.substr(before.size() - tail);
        const bool lineStart = BeginsLine(before, before.size() - tail) && BeginsLine(after, after.size() - tail);
        tail -= FirstLineStartIn(common, lineStart);
    }
    const std::size_t firstLine = LineAt(before, beforeLines, head);
    const std::span<const std::string_view> oldLines =
        beforeLines.subspan(firstLine, LineAt(before, beforeLines, before.size() - tail) - firstLine);
    const std::vector<std::string_view> newLines = vbtext::SplitKeepingLineEnds(after.substr(head, after.size() - tail - head));

    std::vector<TextEdit> edits;
    const auto position = [&](std::size_t line) {
        // Encoding one character per character keeps the document's line structure, so line
        // numbers carry over; only the last line may lack a line end.
        if (line < document.LineCount()) return Position{static_cast<std::int64_t>(line), 0};
        return document.End(encoding);
    };
    for (const Hunk& hunk : DiffLines(oldLines, newLines)) {
        std::string text;
        for (std::size_t i = 0; i < hunk.newCount; ++i) text.append(newLines[hunk.newStart + i]);
        edits.push_back(TextEdit{Range{position(firstLine + hunk.oldStart), position(firstLine + hunk.oldStart + hunk.oldCount)},
                                 ToUtf8(DecodeAnsi(text))});
    }
    return edits;
}

}  // namespace tavrolin::lsp
