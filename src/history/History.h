#pragma once

#include "history/KeyIndex.h"

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace tavrolin {

// The remembered records: a collection in insertion order whose items are reached by position
// (1 to Count) and by key. Keys compare without regard to case (ASCII letters). Keyed
// operations cost a hash look-up; walking the positions in order costs one step each.
class History {
public:
    using Item = std::u16string;

    History() = default;
    History(const History& other);
    History& operator=(const History& other);
    History(History&& other) noexcept;
    History& operator=(History&& other) noexcept;
    ~History() = default;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }

    // Appends `item` under `key`. A key already present raises error 457 and changes nothing.
    void Add(Item item, std::u16string_view key);
    // The same, returning false instead of raising. `key` must not view `item`.
    bool TryAdd(Item item, std::u16string_view key);
    // Appends `item` under its first `keyLength` characters; false when that key is present.
    bool TryAddKeyedByPrefix(Item item, std::size_t keyLength);

    // A missing key raises error 5; a position outside 1..Count raises error 9.
    const Item& ItemOf(std::u16string_view key) const;
    const Item& ItemAt(std::int32_t position) const;
    bool Contains(std::u16string_view key) const;
    void Remove(std::u16string_view key);
    void Remove(std::int32_t position);
    void Clear() noexcept;
    // Makes room for `count` items in all.
    void Reserve(std::int32_t count);

    // The items in order, for range-for.
    class const_iterator;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;

private:
    struct Entry {
        Item item;
        std::size_t keyLength = 0;                          // the key is the item's prefix...
        std::unique_ptr<const std::u16string> ownKey;  // ...unless it is kept apart
        std::u16string_view Key() const noexcept {
            return ownKey ? std::u16string_view(*ownKey) : std::u16string_view(item).substr(0, keyLength);
        }
    };
    using EntryList = std::list<Entry>;
    struct KeyOfEntry {
        std::u16string_view operator()(EntryList::const_iterator entry) const noexcept { return entry->Key(); }
    };

    bool Insert(Entry entry);
    EntryList::const_iterator Find(std::u16string_view key) const;
    EntryList::const_iterator At(std::int32_t position) const;
    void Erase(EntryList::const_iterator entry);
    void CopyFrom(const History& other);

    EntryList entries_;  // list nodes never move, so the index's handles stay valid
    KeyIndex<EntryList::const_iterator, KeyOfEntry> index_;
    // The last position reached, so that stepping through the positions is not quadratic.
    mutable std::int32_t cachedPosition_ = 0;
    mutable EntryList::const_iterator cachedEntry_{};
};

class History::const_iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = const Item*;
    using reference = const Item&;

    const_iterator() = default;
    reference operator*() const { return it_->item; }
    pointer operator->() const { return &it_->item; }
    const_iterator& operator++() { ++it_; return *this; }
    const_iterator operator++(int) { auto old = *this; ++it_; return old; }
    const_iterator& operator--() { --it_; return *this; }
    const_iterator operator--(int) { auto old = *this; --it_; return old; }
    bool operator==(const const_iterator&) const = default;

private:
    friend class History;
    explicit const_iterator(EntryList::const_iterator it) : it_(it) {}
    EntryList::const_iterator it_{};
};

inline History::const_iterator History::begin() const noexcept { return const_iterator(entries_.begin()); }
inline History::const_iterator History::end() const noexcept { return const_iterator(entries_.end()); }

}  // namespace tavrolin
