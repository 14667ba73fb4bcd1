/*
 * Holds the characters of many texts in one buffer, with a list of spans that says where each text
 * lies. New characters go at the end of the buffer whatever the text's index, so inserting and
 * erasing move spans rather than characters. unused_ counts the characters that no span covers any
 * more and decides when Erase rebuilds the buffer.
 */
#include "base/TextList.h"

#include "base/VbError.h"

#include <limits>

namespace tavrolin {

TextList::TextList(const std::vector<std::u16string>& texts) {
    // Adding up the lengths first lets one reservation serve all the texts.
    std::size_t chars = 0;
    for (const std::u16string& text : texts) chars += text.size();
    Reserve(texts.size(), chars);
    for (const std::u16string& text : texts) Add(text);
}

void TextList::Reserve(std::size_t count, std::size_t chars) {
    spans_.reserve(spans_.size() + count);
    chars_.reserve(chars_.size() + chars);
}

std::size_t TextList::Grow(std::size_t length) {
    const std::size_t at = chars_.size();
    // Places are kept in 32 bits: a list of more characters than that is out of memory.
    if (length > std::numeric_limits<std::uint32_t>::max() - at) throw StandardError(vberr::OutOfMemory);
    chars_.resize(at + length);
    return at;
}

// `text` must not be a view of this list's own characters: Grow may move the buffer before they
// are copied.
void TextList::Insert(std::size_t index, std::u16string_view text) {
    const std::size_t at = Grow(text.size());
    text.copy(chars_.data() + at, text.size());
    spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(index),
                  Span{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(text.size())});
}

std::size_t TextList::Find(std::u16string_view text) const noexcept {
    // Texts of the same length often differ last (numbered names): that character is compared
    // first.
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        const Span span = spans_[i];
        if (span.length != text.size()) continue;
        if (!text.empty() && chars_[span.at + span.length - 1] != text.back()) continue;
        if (std::u16string_view(chars_).substr(span.at, span.length) == text) return i;
    }
    return spans_.size();
}

void TextList::Erase(std::size_t index) {
    unused_ += spans_[index].length;
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(index));
    // With 100 characters in the buffer, 50 erased ones are still tolerated and the 51st brings
    // the rebuild. It writes the texts in list order and points each span at its new place.
    if (unused_ <= chars_.size() / 2) return;
    // Most of the buffer is erased texts: keep only the listed ones.
    std::u16string kept;
    kept.reserve(chars_.size() - unused_);
    for (Span& span : spans_) {
        const std::size_t at = kept.size();
        kept.append(chars_, span.at, span.length);
        span.at = static_cast<std::uint32_t>(at);
    }
    chars_ = std::move(kept);
    unused_ = 0;
}

void TextList::Clear() noexcept {
    chars_.clear();
    spans_.clear();
    unused_ = 0;
}

void TextList::Append(TextList&& other) {
    if (Empty() && unused_ == 0) {
        *this = std::move(other);
        // The move only copies unused_, so the source has to be cleared to be a proper empty list
        // again.
        other.Clear();
        return;
    }
    const std::size_t base = Grow(other.chars_.size());
    other.chars_.copy(chars_.data() + base, other.chars_.size());
    spans_.reserve(spans_.size() + other.spans_.size());
    // The other buffer was copied whole, erased texts included, so each span only shifts by
    // `base`: with a base of 10, a text at 3 is now at 13.
    for (const Span& span : other.spans_) spans_.push_back({static_cast<std::uint32_t>(base + span.at), span.length});
    unused_ += other.unused_;
    other.Clear();
}

}  // namespace tavrolin
