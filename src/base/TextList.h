#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// A list of texts kept compactly: the characters of all of them in one buffer and, in list
// order, where each one lies in it. Erased texts leave their characters behind until they are
// the larger part of the buffer. A view of an item stays valid until the list changes.
class TextList {
public:
    TextList() = default;
    explicit TextList(const std::vector<std::u16string>& texts);

    std::size_t Size() const noexcept { return spans_.size(); }
    bool Empty() const noexcept { return spans_.empty(); }
    std::u16string_view operator[](std::size_t i) const noexcept {
        return std::u16string_view(chars_).substr(spans_[i].at, spans_[i].length);
    }

    // Room for `count` texts of `chars` characters in all, besides those held.
    void Reserve(std::size_t count, std::size_t chars);
    // The same, calling prepare(data, bytes) for each buffer that the room is made in, before
    // anything is written to it: for a hint on the memory such as large pages.
    template <typename Prepare>
    void Reserve(std::size_t count, std::size_t chars, Prepare&& prepare) {
        Reserve(count, chars);
        prepare(static_cast<void*>(spans_.data()), spans_.capacity() * sizeof(Span));
        prepare(static_cast<void*>(chars_.data()), chars_.capacity() * sizeof(char16_t));
    }
    void Add(std::u16string_view text) { Insert(Size(), text); }
    // Adds `count` texts of `chars` characters in all, with one growth of the buffer:
    // write(add) calls add(length) for each text in order, which returns where its `length`
    // characters go.
    template <typename Write>
    void AddAllWritten(std::size_t count, std::size_t chars, Write&& write);
    void Insert(std::size_t index, std::u16string_view text);
    void Erase(std::size_t index);
    void Clear() noexcept;
    // Appends every text of `other`, which is left empty.
    void Append(TextList&& other);
    // The index of the first text equal to `text`; Size() when there is none.
    std::size_t Find(std::u16string_view text) const noexcept;

    // Sorts the texts, those that `before` leaves equal keeping their order. `follow` is an
    // index whose item's new index is returned (or -1 for none).
    template <typename Before>
    std::ptrdiff_t StableSort(Before&& before, std::ptrdiff_t follow = -1);

private:
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t length = 0;
    };
    // Makes room for `length` more characters at the end of the buffer and returns where.
    std::size_t Grow(std::size_t length);

    std::u16string chars_;
    std::vector<Span> spans_;
    std::size_t unused_ = 0;  // characters of erased texts
};

template <typename Write>
void TextList::AddAllWritten(std::size_t count, std::size_t chars, Write&& write) {
    const std::size_t start = Grow(chars);
    const std::size_t listed = spans_.size();
    std::size_t next = start;
    try {
        spans_.reserve(listed + count);
        write([this, &next](std::size_t length) {
            if (length > chars_.size() - next) Grow(next + length - chars_.size());  // more than announced
            spans_.push_back({static_cast<std::uint32_t>(next), static_cast<std::uint32_t>(length)});
            char16_t* const out = chars_.data() + next;
            next += length;
            return out;
        });
    } catch (...) {
        spans_.resize(listed);
        chars_.resize(start);
        throw;
    }
    chars_.resize(next);
}

template <typename Before>
std::ptrdiff_t TextList::StableSort(Before&& before, std::ptrdiff_t follow) {
    const auto order = [&](const Span& a, const Span& b) {
        return before(std::u16string_view(chars_).substr(a.at, a.length), std::u16string_view(chars_).substr(b.at, b.length));
    };
    if (follow < 0) {
        std::stable_sort(spans_.begin(), spans_.end(), order);
        return -1;
    }
    // Equal spans may be equal items, so the followed one is told apart by its index.
    std::vector<std::uint32_t> indices(spans_.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint32_t>(i);
    std::ranges::stable_sort(indices, [&](std::uint32_t a, std::uint32_t b) { return order(spans_[a], spans_[b]); });
    std::vector<Span> sorted(spans_.size());
    std::ptrdiff_t followed = -1;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] == static_cast<std::size_t>(follow)) followed = static_cast<std::ptrdiff_t>(i);
        sorted[i] = spans_[indices[i]];
    }
    spans_ = std::move(sorted);
    return followed;
}

}  // namespace tavrolin
