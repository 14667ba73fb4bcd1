#include "platform/vbhost/ModuleText.h"

#include "core/VbError.h"
#include "platform/os/AnsiCodePage.h"

#include <limits>
#include <utility>

namespace tavrolin::vbhost {

namespace {

constexpr std::size_t kMaxStore = std::numeric_limits<std::uint32_t>::max();

std::u16string_view EndText(LineEnd end) {
    switch (end) {
    case LineEnd::CrLf: return u"\r\n";
    case LineEnd::Lf: return u"\n";
    case LineEnd::Cr: return u"\r";
    case LineEnd::None: break;
    }
    return {};
}

}  // namespace

ModuleText::ModuleText(std::u16string store) : store_(std::move(store)) {
    if (store_.size() > kMaxStore) throw VbError(vberr::DiskFull, u"The module is too large");
}

TextSpan ModuleText::Store(std::u16string_view text) {
    if (store_.size() + text.size() > kMaxStore) throw VbError(vberr::DiskFull, u"The module is too large");
    const TextSpan span{static_cast<std::uint32_t>(store_.size()), static_cast<std::uint32_t>(text.size())};
    store_.append(text);
    return span;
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
        added[i].text = Store(texts[i]);
        added[i].facts = ClassifyPhysicalLine(texts[i]);
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), added.begin(), added.end());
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
    std::u16string out;
    out.reserve(store_.size() + 2 * lines_.size());
    // Every line but the file's last ends; one that had no line end gets CR LF once followed.
    LineEnd pending = LineEnd::None;
    bool any = false;
    auto put = [&](TextSpan text, LineEnd end) {
        if (any) out.append(pending == LineEnd::None ? u"\r\n" : EndText(pending));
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
    return EncodeAnsi(out);
}

}  // namespace tavrolin::vbhost
