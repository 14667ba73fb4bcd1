#include "platform/vbhost/LogicalLines.h"

#include "vbtext/Continuation.h"

namespace tavrolin::vbhost {

using namespace vbtext;

bool LogicalLines::PushContinued(std::size_t index, const LineFacts& facts) {
    if (!pending_) {
        line_.first = index;
        firstFacts_ = facts;
    }
    if (facts.continues) {
        pending_ = true;
        return false;
    }
    Complete(index);
    return true;
}

bool LogicalLines::Flush() {
    if (!pending_) return false;
    Complete(next_ - 1);
    return true;
}

void LogicalLines::Complete(std::size_t last) {
    pending_ = false;
    line_.last = last;
    if (line_.first == last) {
        line_.facts = firstFacts_;
        return;
    }
    joined_.clear();
    pieces_.clear();
    for (std::size_t k = line_.first; k <= last; ++k) {
        const std::string_view text = module_->LineText(k);
        pieces_.push_back({joined_.size(), module_->Line(k).text.offset});
        joined_.append(k < last ? WithoutContinuation(text) : text);
    }
    line_.facts = ClassifyLine(joined_);
}

std::string_view LogicalLines::Text() const {
    return line_.first == line_.last ? module_->LineText(line_.first) : std::string_view(joined_);
}

TextSpan LogicalLines::HeadingName() const {
    const TextSpan physical = module_->Line(line_.first).text;
    if (line_.first == line_.last && line_.facts.nameLength > 0)
        return {physical.offset + line_.facts.nameOffset, line_.facts.nameLength};
    const std::string_view text = Text();
    const std::string_view name = ParseHeading(text).name;
    const auto at = static_cast<std::size_t>(name.data() - text.data());
    if (line_.first == line_.last)
        return {static_cast<std::uint32_t>(physical.offset + at), static_cast<std::uint32_t>(name.size())};
    // The piece of the joined text the name lies in.
    auto piece = pieces_.begin();
    while (piece + 1 != pieces_.end() && (piece + 1)->joinedStart <= at) ++piece;
    return {static_cast<std::uint32_t>(piece->storeOffset + (at - piece->joinedStart)),
            static_cast<std::uint32_t>(name.size())};
}

BlockStep DeclarationBlocks::Step(const LineFacts& facts, bool mayOpen) {
    if (open_ != DeclarationBlock::None) {
        if (facts.end == EndOf(open_)) {
            open_ = DeclarationBlock::None;
            return BlockStep::Closes;
        }
        if (facts.heading == HeadingKind::None) return BlockStep::Inside;
        open_ = DeclarationBlock::None;
        return BlockStep::Unclosed;
    }
    if (mayOpen && facts.opens != DeclarationBlock::None) {
        open_ = facts.opens;
        return BlockStep::Opens;
    }
    return BlockStep::Outside;
}

}  // namespace tavrolin::vbhost
