#pragma once

#include "platform/os/FileBytes.h"
#include "vbtext/LineEnds.h"
#include "vbtext/LineFacts.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tavrolin::vbhost {

enum class LineEnd : std::uint8_t { None, CrLf, Lf, Cr };

// The line end at `pos` of a text (None at its end), and the position after it.
inline LineEnd LineEndAt(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return LineEnd::None;
    const std::size_t length = vbtext::LineEndLengthAt(text, pos);
    const LineEnd end = length == 2 ? LineEnd::CrLf : text[pos] == '\r' ? LineEnd::Cr : LineEnd::Lf;
    pos += length;
    return end;
}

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

// A line the code window shows, with the hidden lines that follow it in the file. Twelve bytes,
// so that the table of a large module stays small.
class CodeLine {
public:
    static constexpr std::uint32_t kNoHidden = (1u << 29) - 1;

    CodeLine() = default;
    CodeLine(TextSpan text, LineEnd end, bool continues)
        : text(text), end_(static_cast<std::uint32_t>(end)), continues_(continues ? 1u : 0u) {}

    TextSpan text;
    LineEnd End() const { return static_cast<LineEnd>(end_); }
    // Ends with " _": the next shown line belongs to its statement.
    bool Continues() const { return continues_ != 0; }
    // The group of hidden lines after it, or kNoHidden.
    std::uint32_t Hidden() const { return hidden_; }
    void SetHidden(std::uint32_t group) { hidden_ = group; }

private:
    std::uint32_t hidden_ : 29 = kNoHidden;
    std::uint32_t end_ : 2 = 1;
    std::uint32_t continues_ : 1 = 0;
};

// A shown line with the hidden lines after it, as the text held them: put back where it was, it
// writes the same bytes again.
struct HeldLine {
    CodeLine line;  // its group of hidden lines is not used
    std::vector<RawLine> hidden;
};

// Growing the line table leaves the new lines unwritten (a reader fills them from several
// threads); lines made from values are constructed as usual.
template <typename T>
struct UnwrittenLineAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnwrittenLineAllocator<U>;
    };
    UnwrittenLineAllocator() = default;
    template <typename U>
    UnwrittenLineAllocator(const UnwrittenLineAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U*) noexcept {
        static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>);
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// The text of one module file: its hidden header, its shown lines and the hidden lines between
// them. Texts live in the file's bytes as read (Windows-1252, the file's own encoding) and in an
// append-only store for text added since, so that lines are small and cheap to move and an
// unchanged line is written back byte for byte. Inserted text is converted once, a character the
// code page cannot hold becoming '?'.
class ModuleText {
public:
    // Offsets into the store are 32 bits: the file and every text added to it stay below 4 GiB.
    static constexpr std::size_t kMaxStore = UINT32_MAX;

    // `store` holds the file's bytes; the reader adds lines as spans of it. `lineHint` reserves
    // room for that many shown lines.
    explicit ModuleText(FileBytes store = {}, std::size_t lineHint = 0);

    // An equal text whose copy of the file's bytes is held in memory; spans stay valid in it.
    ModuleText Copy() const;

    TextSpan Store(std::string_view bytes);
    // Stores a line followed by CR LF, so that it and the lines stored after it are written in one
    // piece; the span holds the text only.
    TextSpan StoreLine(std::string_view bytes);
    std::string_view Text(TextSpan span) const {
        return span.offset < file_.size() ? std::string_view(file_.data() + span.offset, span.length)
                                          : std::string_view(added_.data() + (span.offset - file_.size()), span.length);
    }

    // The file's bytes as read.
    std::string_view File() const { return file_.View(); }
    // False when the file was cut short under its mapping (see FileBytes): its bytes are lost.
    bool FileIntact() const { return file_.Intact(); }
    const FileBytes& FileStore() const { return file_; }

    std::vector<RawLine>& Header() {
        headerTouched_ = true;
        return header_;
    }
    const std::vector<RawLine>& Header() const { return header_; }

    // Shown lines, indexed from 0.
    std::size_t LineCount() const { return lines_.size(); }
    const CodeLine& Line(std::size_t index) const { return lines_[index]; }
    std::string_view LineText(std::size_t index) const { return Text(lines_[index].text); }
    // What the scanner sees in shown line `index` taken on its own.
    vbtext::LineFacts Facts(std::size_t index) const;
    // Adds a shown line of the file; `continues`: it ends with " _".
    void AppendLine(TextSpan text, LineEnd end, bool continues) {
        read_ = false;
        lines_.emplace_back(text, end, continues);
    }
    // For a reader that fills the table in parts: room for `count` more shown lines, with room to
    // spare for insertions, returned for the caller to write every one of them; afterwards
    // KeepLines drops those after the first `count`.
    CodeLine* AddLineRoom(std::size_t count);
    void KeepLines(std::size_t count) {
        read_ = false;
        lines_.resize(count);
    }
    // The reader has added every line of the file, one after another as the file holds them.
    // From now on the lines between those changed are written as one piece each, without a look
    // at every line.
    void Read() {
        read_ = true;
        headerTouched_ = false;
        touched_.clear();
    }
    // Inserts shown lines before `index` (at most LineCount()); each ends in CR LF.
    void InsertLines(std::size_t index, const std::vector<std::u16string_view>& texts);
    // Removes `count` shown lines from `index` with the hidden lines that follow them.
    void DeleteLines(std::size_t index, std::size_t count);
    // Gives shown line `index` a new text; its line end and hidden lines stay.
    void ReplaceLine(std::size_t index, std::u16string_view text);
    // `count` shown lines from `index` with their hidden lines, as they are now.
    std::vector<HeldLine> HeldLines(std::size_t index, std::size_t count) const;
    // Inserts held lines before `index` (at most LineCount()), each with its own text, line end
    // and hidden lines.
    void PutLines(std::size_t index, const std::vector<HeldLine>& lines);
    // Gives shown line `index` the text and line end of a held line; its hidden lines stay.
    void PutLine(std::size_t index, const CodeLine& line);

    // The hidden lines after shown line `index`; HiddenLines creates the group when missing.
    const std::vector<RawLine>* HiddenLinesOrNull(std::size_t index) const {
        const std::uint32_t group = lines_[index].Hidden();
        return group == CodeLine::kNoHidden ? nullptr : &hiddenGroups_[group];
    }
    std::vector<RawLine>& HiddenLines(std::size_t index);

    // The file's bytes in order, as views of the store: unchanged runs of lines are one piece
    // each. Valid until the text next changes.
    std::vector<std::string_view> Pieces() const;
    // The same bytes in one string.
    std::string Serialize() const;

private:
    FileBytes file_;     // as read; never changes, so that it is never copied
    std::string added_;  // text stored since
    std::vector<RawLine> header_;
    std::vector<CodeLine, UnwrittenLineAllocator<CodeLine>> lines_;
    std::vector<std::vector<RawLine>> hiddenGroups_;
    std::vector<std::uint32_t> freeGroups_;  // the groups of deleted lines, empty, to be taken again
    // An empty group of hidden lines for a line to take.
    std::uint32_t NewGroup();

    // Since Read, the shown lines that may differ from the file or from the line before them
    // in it: [first, last) ranges in order, apart. Every line between them is as the file holds
    // it, right after the one before.
    using LineRange = std::pair<std::size_t, std::size_t>;
    void Touch(LineRange range);
    // Renumbers the ranges for `count` lines inserted before `index` (count > 0) or removed from
    // it (count < 0).
    void Renumber(std::size_t index, std::ptrdiff_t count);
    // The last line of the file that shown line `index` stands for: its last hidden line, or
    // itself.
    RawLine LastRawLine(std::size_t index) const;
    bool read_ = false;
    bool headerTouched_ = false;
    std::vector<LineRange> touched_;
};

}  // namespace tavrolin::vbhost
