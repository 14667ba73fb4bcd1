#pragma once

#include "platform/vbhost/LineFacts.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbhost {

enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

// A piece of the module's text store.
struct TextSpan {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// A line the code window does not show (header, member attribute), kept as it was read.
struct RawLine {
    TextSpan text;
    LineEnd end = LineEnd::CrLf;
};

// A line the code window shows, with the hidden lines that follow it in the file.
struct CodeLine {
    static constexpr std::uint32_t kNoHidden = UINT32_MAX;
    TextSpan text;
    LineEnd end = LineEnd::CrLf;
    LineFacts facts;
    std::uint32_t hidden = kNoHidden;
};

// The text of one module file: its hidden header, its shown lines and the hidden lines between
// them. Texts live in one append-only store, so that lines are small and cheap to move.
class ModuleText {
public:
    // `store` holds the decoded file; the reader adds lines as spans of it.
    explicit ModuleText(std::u16string store = {});

    TextSpan Store(std::u16string_view text);
    std::u16string_view Text(TextSpan span) const { return {store_.data() + span.offset, span.length}; }

    std::vector<RawLine>& Header() { return header_; }
    const std::vector<RawLine>& Header() const { return header_; }

    // Shown lines, indexed from 0.
    std::size_t LineCount() const { return lines_.size(); }
    const CodeLine& Line(std::size_t index) const { return lines_[index]; }
    std::u16string_view LineText(std::size_t index) const { return Text(lines_[index].text); }
    void AppendLine(TextSpan text, LineEnd end);
    // Inserts shown lines before `index` (at most LineCount()); each ends in CR LF.
    void InsertLines(std::size_t index, const std::vector<std::u16string_view>& texts);

    // The hidden lines after shown line `index`; HiddenLines creates the group when missing.
    const std::vector<RawLine>* HiddenLinesOrNull(std::size_t index) const;
    std::vector<RawLine>& HiddenLines(std::size_t index);

    // The file's bytes in Windows-1252; unchanged text gives back the bytes it was read from.
    std::string Serialize() const;

private:
    std::u16string store_;
    std::vector<RawLine> header_;
    std::vector<CodeLine> lines_;
    std::vector<std::vector<RawLine>> hiddenGroups_;
};

}  // namespace tavrolin::vbhost
