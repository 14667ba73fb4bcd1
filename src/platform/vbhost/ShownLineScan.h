#pragma once

#include "vbtext/LineFacts.h"
#include "vbtext/LineScanner.h"
#include "platform/vbhost/ModuleText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavrolin::vbhost {

// "Attribute" followed by a blank, then the attribute's name; `dotted` tells a member's
// attribute from the module's.
bool IsAttributeLine(std::string_view text, bool& dotted, std::string_view* name = nullptr);

// Takes the lines of `file` from `from` (a line's start after the header, the line before it not
// continued) to `to` (a line's start, or the file's end) apart: a member attribute line goes to
// `sink.Attribute(span, end)`, every other line, classified on its own, to
// `sink.Shown(span, end, facts)`. A continued line has no attribute after it.
template <typename Sink>
void ScanShownLines(std::string_view file, std::size_t from, std::size_t to, Sink& sink) {
    bool continuing = false;
    vbtext::LineScanner scanner(file);
    for (std::size_t pos = from; pos < to;) {
        const vbtext::ScannedLine scanned = scanner.Line(pos);
        const std::size_t end = scanned.end;
        pos = end;
        const LineEnd lineEnd = LineEndAt(file, pos);
        const std::string_view text = file.substr(scanned.start, end - scanned.start);
        const TextSpan span{static_cast<std::uint32_t>(scanned.start), static_cast<std::uint32_t>(end - scanned.start)};
        const std::size_t first = scanned.first - scanned.start;
        bool dotted = false;
        if (!continuing && first < text.size() && (text[first] | 0x20) == 'a' && IsAttributeLine(text, dotted)) {
            sink.Attribute(span, lineEnd);
            continue;
        }
        vbtext::LineFacts facts = vbtext::ClassifyLine(
            text, first, scanned.marked == std::string_view::npos ? scanned.marked : scanned.marked - scanned.start);
        facts.continues = continuing = vbtext::EndsWithContinuation(text);
        sink.Shown(span, lineEnd, facts);
    }
}

}  // namespace tavrolin::vbhost
