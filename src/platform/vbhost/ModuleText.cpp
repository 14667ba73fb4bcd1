#include "platform/vbhost/ModuleText.h"

#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/os/HugePages.h"

#include <cstring>
#include <utility>

namespace tavrolin::vbhost {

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
    return copy;
}

CodeLine* ModuleText::AddLineRoom(std::size_t count) {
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
}

void ModuleText::DeleteLines(std::size_t index, std::size_t count) {
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(index);
    for (auto line = first; line != first + static_cast<std::ptrdiff_t>(count); ++line)
        if (line->Hidden() != CodeLine::kNoHidden) hiddenGroups_[line->Hidden()].clear();
    lines_.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

void ModuleText::ReplaceLine(std::size_t index, std::u16string_view text) {
    CodeLine& line = lines_[index];
    const std::string bytes = EncodeAnsi(text);
    CodeLine replaced(StoreLine(bytes), line.End(), EndsWithContinuation(bytes));
    replaced.SetHidden(line.Hidden());
    line = replaced;
}

std::vector<RawLine>& ModuleText::HiddenLines(std::size_t index) {
    CodeLine& line = lines_[index];
    if (line.Hidden() == CodeLine::kNoHidden) {
        if (hiddenGroups_.size() >= CodeLine::kNoHidden) ThrowTooLarge();
        line.SetHidden(static_cast<std::uint32_t>(hiddenGroups_.size()));
        hiddenGroups_.emplace_back();
    }
    return hiddenGroups_[line.Hidden()];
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
    for (const RawLine& line : header_) put(line.text, line.end);
    for (const CodeLine& line : lines_) {
        put(line.text, line.End());
        if (line.Hidden() != CodeLine::kNoHidden)
            for (const RawLine& hidden : hiddenGroups_[line.Hidden()]) put(hidden.text, hidden.end);
    }
    if (any && pending != LineEnd::None) putEnd();
    return pieces.Take();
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
