#include "platform/vbhost/ModuleText.h"

#include "base/VbError.h"
#include "base/AnsiCodePage.h"

#include <limits>
#include <utility>

namespace tavrolin::vbhost {

namespace {

constexpr std::size_t kMaxStore = std::numeric_limits<std::uint32_t>::max();

std::string_view EndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::None: break;
    }
    return {};
}

}  // namespace

// Room for a few insertions without moving the whole store or line table.
constexpr std::size_t kStoreSlack = 1 << 16;
constexpr std::size_t kLineSlack = 1 << 10;

ModuleText::ModuleText(std::string store, std::size_t lineHint) : file_(std::move(store)) {
    if (file_.size() > kMaxStore) throw VbError(vberr::DiskFull, u"The module is too large");
    lines_.reserve(lineHint + kLineSlack);
}

TextSpan ModuleText::Store(std::string_view text) {
    const std::size_t offset = file_.size() + added_.size();
    if (offset + text.size() > kMaxStore) throw VbError(vberr::DiskFull, u"The module is too large");
    if (added_.empty()) added_.reserve(kStoreSlack);
    added_.append(text);
    return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size())};
}

void ModuleText::AppendLine(TextSpan text, LineEnd end) {
    CodeLine line;
    line.text = text;
    line.end = end;
    line.facts = ClassifyPhysicalLine(Text(text));
    lines_.push_back(line);
}

void ModuleText::InsertLines(std::size_t index, const std::vector<std::u16string_view>& texts) {
    std::vector<CodeLine> added(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        added[i].text = Store(EncodeAnsi(texts[i]));
        added[i].facts = ClassifyPhysicalLine(Text(added[i].text));
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
}

void ModuleText::DeleteLines(std::size_t index, std::size_t count) {
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(index);
    for (auto line = first; line != first + static_cast<std::ptrdiff_t>(count); ++line)
        if (line->hidden != CodeLine::kNoHidden) hiddenGroups_[line->hidden].clear();
    lines_.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

void ModuleText::ReplaceLine(std::size_t index, std::u16string_view text) {
    CodeLine& line = lines_[index];
    line.text = Store(EncodeAnsi(text));
    line.facts = ClassifyPhysicalLine(Text(line.text));
}

const std::vector<RawLine>* ModuleText::HiddenLinesOrNull(std::size_t index) const {
    const std::uint32_t group = lines_[index].hidden;
    return group == CodeLine::kNoHidden ? nullptr : &hiddenGroups_[group];
}

std::vector<RawLine>& ModuleText::HiddenLines(std::size_t index) {
    std::uint32_t& group = lines_[index].hidden;
    if (group == CodeLine::kNoHidden) {
        group = static_cast<std::uint32_t>(hiddenGroups_.size());
        hiddenGroups_.emplace_back();
    }
    return hiddenGroups_[group];
}

std::string ModuleText::Serialize() const {
    std::string out;
    out.reserve(file_.size() + added_.size() + 2 * lines_.size() + 2);
    // Every line but the file's last ends; one that had no line end gets CR LF once followed.
    LineEnd pending = LineEnd::None;
    bool any = false;
    auto put = [&](TextSpan text, LineEnd end) {
        if (any) out.append(pending == LineEnd::None ? "\r\n" : EndText(pending));
        out.append(Text(text));
        pending = end;
        any = true;
    };
    for (const RawLine& line : header_) put(line.text, line.end);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        put(lines_[i].text, lines_[i].end);
        if (const auto* hidden = HiddenLinesOrNull(i))
            for (const RawLine& line : *hidden) put(line.text, line.end);
    }
    if (any) out.append(EndText(pending));
    return out;
}

}  // namespace tavrolin::vbhost
