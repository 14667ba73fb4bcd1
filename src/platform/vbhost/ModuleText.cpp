#include "platform/vbhost/ModuleText.h"

#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/os/HugePages.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

std::string_view EndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return {};
}

[[noreturn]] void ThrowTooLarge() {
    throw VbError(vberr::OutOfMemory, u"Out of memory: the module cannot hold more than 4 GiB of text");
}

// Collects the pieces of a file, joining a piece that continues the previous one in memory. The
// last piece always ends where the last one added does (an empty one too).
class PieceList {
public:
    void Add(const char* data, std::size_t size) {
        if (!pieces_.empty() && pieces_.back().data() + pieces_.back().size() == data)
            pieces_.back() = std::string_view(pieces_.back().data(), pieces_.back().size() + size);
        else
            pieces_.emplace_back(data, size);
    }
    // Makes the last piece reach `end`, which lies after it in the same buffer.
    void Extend(const char* end) {
        pieces_.back() = std::string_view(pieces_.back().data(), static_cast<std::size_t>(end - pieces_.back().data()));
    }
    std::vector<std::string_view> Take() { return std::move(pieces_); }

private:
    std::vector<std::string_view> pieces_;
};

}  // namespace

// Room for a few insertions without moving the whole store or line table.
constexpr std::size_t kStoreSlack = 1 << 16;
constexpr std::size_t kLineSlack = 1 << 10;

ModuleText::ModuleText(FileBytes store, std::size_t lineHint) : file_(std::move(store)) {
    if (file_.size() > kMaxStore) ThrowTooLarge();
    lines_.reserve(lineHint + kLineSlack);
    AdviseHugePages(lines_.data(), lines_.capacity() * sizeof(CodeLine));
}

ModuleText ModuleText::Copy() const {
    ModuleText copy(FileBytes(std::string(file_.View())), lines_.size());
    copy.added_ = added_;
    copy.header_ = header_;
    copy.lines_ = lines_;
    copy.hiddenGroups_ = hiddenGroups_;
    copy.freeGroups_ = freeGroups_;
    copy.read_ = read_;
    copy.headerTouched_ = headerTouched_;
    copy.touched_ = touched_;
    return copy;
}

CodeLine* ModuleText::AddLineRoom(std::size_t count) {
    read_ = false;
    const std::size_t before = lines_.size();
    if (lines_.capacity() < before + count) {
        lines_.reserve(before + count + kLineSlack);
        AdviseHugePages(lines_.data(), lines_.capacity() * sizeof(CodeLine));
    }
    lines_.resize(before + count);
    return lines_.data() + before;
}

TextSpan ModuleText::Store(std::string_view text) {
    const std::size_t offset = file_.size() + added_.size();
    if (offset + text.size() + 2 > kMaxStore) ThrowTooLarge();
    if (added_.empty()) added_.reserve(kStoreSlack);
    added_.append(text);
    return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())};
}

TextSpan ModuleText::StoreLine(std::string_view text) {
    const TextSpan span = Store(text);
    added_.append("\r\n");
    return span;
}

LineFacts ModuleText::Facts(std::size_t index) const { return ClassifyPhysicalLine(LineText(index)); }

void ModuleText::InsertLines(std::size_t index, const std::vector<std::u16string_view>& texts) {
    std::vector<CodeLine> added;
    added.reserve(texts.size());
    std::string bytes;
    for (const std::u16string_view text : texts) {
        bytes.clear();
        AppendAnsi(bytes, text);
        const TextSpan span = StoreLine(bytes);
        added.emplace_back(span, LineEnd::CrLf, EndsWithContinuation(bytes));
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
    if (!read_ || added.empty()) return;
    Renumber(index, static_cast<std::ptrdiff_t>(added.size()));
    Touch({index, index + added.size()});
}

void ModuleText::DeleteLines(std::size_t index, std::size_t count) {
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(index);
    for (auto line = first; line != first + static_cast<std::ptrdiff_t>(count); ++line)
        if (line->Hidden() != CodeLine::kNoHidden) {
            std::vector<RawLine>().swap(hiddenGroups_[line->Hidden()]);
            freeGroups_.push_back(line->Hidden());
        }
    lines_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    if (!read_ || count == 0) return;
    Renumber(index, -static_cast<std::ptrdiff_t>(count));
    // The line after them no longer follows the one before in the file.
    if (index < lines_.size()) Touch({index, index + 1});
}

void ModuleText::ReplaceLine(std::size_t index, std::u16string_view text) {
    if (read_) Touch({index, index + 1});
    CodeLine& line = lines_[index];
    const std::string bytes = EncodeAnsi(text);
    CodeLine replaced(StoreLine(bytes), line.End(), EndsWithContinuation(bytes));
    replaced.SetHidden(line.Hidden());
    line = replaced;
}

std::vector<HeldLine> ModuleText::HeldLines(std::size_t index, std::size_t count) const {
    std::vector<HeldLine> held;
    held.reserve(count);
    for (std::size_t i = index; i < index + count; ++i) {
        const std::vector<RawLine>* hidden = HiddenLinesOrNull(i);
        held.push_back({lines_[i], hidden ? *hidden : std::vector<RawLine>()});
    }
    return held;
}

void ModuleText::PutLines(std::size_t index, const std::vector<HeldLine>& lines) {
    std::vector<CodeLine> put;
    put.reserve(lines.size());
    for (const HeldLine& held : lines) {
        CodeLine line = held.line;
        line.SetHidden(CodeLine::kNoHidden);
        if (!held.hidden.empty()) {
            line.SetHidden(NewGroup());
            hiddenGroups_[line.Hidden()] = held.hidden;
        }
        put.push_back(line);
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), put.begin(), put.end());
    if (!read_ || put.empty()) return;
    Renumber(index, static_cast<std::ptrdiff_t>(put.size()));
    Touch({index, index + put.size()});
}

void ModuleText::PutLine(std::size_t index, const CodeLine& line) {
    if (read_) Touch({index, index + 1});
    CodeLine& target = lines_[index];
    const std::uint32_t hidden = target.Hidden();
    target = line;
    target.SetHidden(hidden);
}

std::vector<RawLine>& ModuleText::HiddenLines(std::size_t index) {
    if (read_) Touch({index, index + 1});
    CodeLine& line = lines_[index];
    if (line.Hidden() == CodeLine::kNoHidden) line.SetHidden(NewGroup());
    return hiddenGroups_[line.Hidden()];
}

std::uint32_t ModuleText::NewGroup() {
    if (!freeGroups_.empty()) {
        const std::uint32_t group = freeGroups_.back();
        freeGroups_.pop_back();
        return group;
    }
    if (hiddenGroups_.size() >= CodeLine::kNoHidden) ThrowTooLarge();
    hiddenGroups_.emplace_back();
    return static_cast<std::uint32_t>(hiddenGroups_.size() - 1);
}

std::vector<std::string_view> ModuleText::Pieces() const {
    PieceList pieces;
    // Every line but the file's last ends; one that had no line end gets CR LF once followed.
    LineEnd pending = LineEnd::None;
    TextSpan pendingSpan;
    bool any = false;
    auto putEnd = [&] {
        const std::string_view ending = pending == LineEnd::None ? std::string_view("\r\n") : EndText(pending);
        // The line end where the store holds it, right after its text, so that the run goes on.
        const std::string_view text = Text(pendingSpan);
        const std::string_view store = pendingSpan.offset < file_.size() ? file_.View() : std::string_view(added_);
        const std::string_view after = store.substr(static_cast<std::size_t>(text.data() + text.size() - store.data()));
        if (pending != LineEnd::None && after.starts_with(ending)) pieces.Add(after.data(), ending.size());
        else pieces.Add(ending.data(), ending.size());
    };
    std::size_t nextInFile = SIZE_MAX;  // where a line of the file right after the pending one starts
    auto put = [&](TextSpan span, LineEnd end) {
        if (span.offset == nextInFile) {
            // The file's next line: the run goes on over the line end between them.
            pieces.Extend(file_.data() + span.offset + span.length);
        } else {
            if (any) putEnd();
            const std::string_view text = Text(span);
            pieces.Add(text.data(), text.size());
        }
        const std::size_t following = std::size_t{span.offset} + span.length + EndText(end).size();
        nextInFile = span.offset < file_.size() && end != LineEnd::None && following < file_.size() ? following : SIZE_MAX;
        pending = end;
        pendingSpan = span;
        any = true;
    };
    const auto putLine = [&](std::size_t index) {
        const CodeLine& line = lines_[index];
        put(line.text, line.End());
        if (line.Hidden() != CodeLine::kNoHidden)
            for (const RawLine& hidden : hiddenGroups_[line.Hidden()]) put(hidden.text, hidden.end);
    };
    // Lines as the file holds them, one after another, are passed over in one step: the piece
    // reaches the end of the text of the last of them, as put() would have made it.
    const auto skipTo = [&](const RawLine& last) {
        pieces.Extend(file_.data() + last.text.offset + last.text.length);
        pending = last.end;
        pendingSpan = last.text;
        const std::size_t following = std::size_t{last.text.offset} + last.text.length + EndText(last.end).size();
        nextInFile = last.text.offset < file_.size() && last.end != LineEnd::None && following < file_.size() ? following : SIZE_MAX;
    };
    const std::size_t count = lines_.size();
    if (!read_ || headerTouched_) {
        for (const RawLine& line : header_) put(line.text, line.end);
        for (std::size_t i = 0; i < count; ++i) putLine(i);
    } else {
        // Untouched lines from `from` to `to`, the header with them when they are the first.
        const auto putUntouched = [&](std::size_t from, std::size_t to) {
            if (from >= to) return;
            const RawLine first = from == 0 && !header_.empty() ? header_.front() : RawLine{lines_[from].text, lines_[from].End()};
            put(first.text, first.end);
            skipTo(LastRawLine(to - 1));
        };
        if (count == 0 || (!touched_.empty() && touched_.front().first == 0))
            for (const RawLine& line : header_) put(line.text, line.end);
        std::size_t done = 0;
        for (const auto& [first, last] : touched_) {
            if (first >= count) break;
            putUntouched(done, first);
            for (std::size_t i = first; i < std::min(last, count); ++i) putLine(i);
            done = std::min(last, count);
        }
        putUntouched(done, count);
    }
    if (any && pending != LineEnd::None) putEnd();
    return pieces.Take();
}

void ModuleText::Touch(LineRange range) {
    // Ranges that overlap or meet it are joined with it.
    auto at = std::lower_bound(touched_.begin(), touched_.end(), range,
                               [](const LineRange& a, const LineRange& b) { return a.second < b.first; });
    auto end = at;
    while (end != touched_.end() && end->first <= range.second) {
        range.first = std::min(range.first, end->first);
        range.second = std::max(range.second, end->second);
        ++end;
    }
    at = touched_.erase(at, end);
    touched_.insert(at, range);
    // Many scattered changes: one range over them all, which is walked line by line.
    constexpr std::size_t kMostRanges = 64;
    if (touched_.size() > kMostRanges) touched_ = {{touched_.front().first, touched_.back().second}};
}

void ModuleText::Renumber(std::size_t index, std::ptrdiff_t count) {
    const auto moved = [&](std::size_t line, bool end) {
        if (count >= 0) return line > index || (line == index && !end) ? line + static_cast<std::size_t>(count) : line;
        const auto removed = static_cast<std::size_t>(-count);
        if (line <= index) return line;
        return line <= index + removed ? index : line - removed;
    };
    std::vector<LineRange> renumbered;
    renumbered.reserve(touched_.size());
    for (const auto& [first, last] : touched_) {
        const LineRange range{moved(first, false), moved(last, true)};
        if (range.first < range.second) renumbered.push_back(range);
    }
    touched_ = std::move(renumbered);
}

RawLine ModuleText::LastRawLine(std::size_t index) const {
    const CodeLine& line = lines_[index];
    if (line.Hidden() != CodeLine::kNoHidden && !hiddenGroups_[line.Hidden()].empty())
        return hiddenGroups_[line.Hidden()].back();
    return {line.text, line.End()};
}

std::string ModuleText::Serialize() const {
    const std::vector<std::string_view> pieces = Pieces();
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    std::string out;
    out.reserve(size);
    for (const std::string_view piece : pieces) out.append(piece);
    return out;
}

}  // namespace tavrolin::vbhost
