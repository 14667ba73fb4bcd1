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
// them. Texts live in an append-only store of Windows-1252 bytes, the file's own encoding, so
// that lines are small and cheap to move and an unchanged line is written back byte for byte.
// Inserted text is converted once, a character the code page cannot hold becoming '?'.
class ModuleText {
public:
    // `store` holds the file's bytes; the reader adds lines as spans of it. `lineHint` reserves
    // room for that many shown lines.
    explicit ModuleText(std::string store = {}, std::size_t lineHint = 0);

    TextSpan Store(std::string_view bytes);
    std::string_view Text(TextSpan span) const {
        return span.offset < file_.size() ? std::string_view(file_.data() + span.offset, span.length)
                                          : std::string_view(added_.data() + (span.offset - file_.size()), span.length);
    }

    // The file's bytes as read.
    std::string_view File() const { return file_; }

    std::vector<RawLine>& Header() { return header_; }
    const std::vector<RawLine>& Header() const { return header_; }

    // Shown lines, indexed from 0.
    std::size_t LineCount() const { return lines_.size(); }
    const CodeLine& Line(std::size_t index) const { return lines_[index]; }
    std::string_view LineText(std::size_t index) const { return Text(lines_[index].text); }
    void AppendLine(TextSpan text, LineEnd end);
    // Inserts shown lines before `index` (at most LineCount()); each ends in CR LF.
    void InsertLines(std::size_t index, const std::vector<std::u16string_view>& texts);
    // Removes `count` shown lines from `index` with the hidden lines that follow them.
    void DeleteLines(std::size_t index, std::size_t count);
    // Gives shown line `index` a new text; its line end and hidden lines stay.
    void ReplaceLine(std::size_t index, std::u16string_view text);

    // The hidden lines after shown line `index`; HiddenLines creates the group when missing.
    const std::vector<RawLine>* HiddenLinesOrNull(std::size_t index) const;
    std::vector<RawLine>& HiddenLines(std::size_t index);

    // The file's bytes; unchanged text gives back the bytes it was read from.
    std::string Serialize() const;

private:
    std::string file_;   // as read; never changes, so that it is never copied
    std::string added_;  // text stored since
    std::vector<RawLine> header_;
    std::vector<CodeLine> lines_;
    std::vector<std::vector<RawLine>> hiddenGroups_;
};

}  // namespace tavrolin::vbhost
