#pragma once

#include "history/KeyIndex.h"

#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// The remembered records: a collection in insertion order whose items are reached by position
// (1 to Count) and by key. Keys compare without regard to case (ASCII letters). Keyed
// operations cost a hash look-up; reaching a position costs one step while nothing has been
// removed, and walking the positions in order one step each. Adding keeps references to the
// items valid; removing may move the other items.
class History {
public:
    using Item = std::u16string;

    History() = default;
    History(const History& other);
    History& operator=(const History& other);
    History(History&& other) noexcept;
    History& operator=(History&& other) noexcept;
    ~History() = default;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size() - removed_); }

    // Appends `item` under `key`. A key already present raises error 457 and changes nothing.
    void Add(Item item, std::u16string_view key);
    // The same, returning false instead of raising. `key` must not view `item`.
    bool TryAdd(Item item, std::u16string_view key);
    // Appends `item` under its first `keyLength` characters; false when that key is present.
    bool TryAddKeyedByPrefix(Item item, std::size_t keyLength);

    // Adds many items faster than one TryAdd each (see below).
    class Appender;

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
        std::unique_ptr<const std::u16string> ownKey;  // the key, unless it is the item's prefix
        std::size_t keyLength = 0;
        bool removed = false;  // left in place until the storage is compacted
        std::u16string_view Key() const noexcept {
            return ownKey ? std::u16string_view(*ownKey) : std::u16string_view(item).substr(0, keyLength);
        }
    };
    // A deque keeps its elements in place when it grows or is moved, so the index's handles stay
    // valid; only Compact moves them.
    using EntryStore = std::deque<Entry>;
    struct KeyOfEntry {
        std::u16string_view operator()(const Entry* entry) const noexcept { return entry->Key(); }
    };

    static Entry MakeEntry(Item item, std::u16string_view key);
    static Entry MakeEntryKeyedByPrefix(Item item, std::size_t keyLength);
    bool Insert(Entry entry);
    Entry* Find(std::u16string_view key) const;
    std::size_t IndexAt(std::int32_t position) const;
    void Erase(Entry& entry);
    void MarkRemoved(Entry& entry) noexcept;
    void TrimRemoved() noexcept;
    void Compact();
    void IndexAll();
    void CopyFrom(const History& other);

    EntryStore entries_;
    std::size_t removed_ = 0;  // entries marked removed
    KeyIndex<Entry*, KeyOfEntry> index_;
    // The last position reached, so that walking the positions over removed entries is not
    // quadratic.
    mutable std::int32_t cachedPosition_ = 0;
    mutable std::size_t cachedIndex_ = 0;
};

// Adds many items to a History faster than one TryAdd each. The items join the end of the
// order at Finish, which indexes their keys together and drops each item whose key is present
// already or came earlier among them. Until then the History must not be used; an Appender
// destroyed unfinished adds nothing.
class History::Appender {
public:
    explicit Appender(History& history) : history_(history), first_(history.entries_.size()) {}
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender();

    // TryAddKeyedByPrefix and TryAdd, deferred to Finish.
    void AddKeyedByPrefix(Item item, std::size_t keyLength);
    void Add(Item item, std::u16string_view key);
    void Finish();

private:
    void Push(Entry entry);

    History& history_;
    std::size_t first_;                 // where the added entries begin
    std::vector<std::uint64_t> hashes_;  // of their keys, taken while the text is at hand
    bool finished_ = false;
};

class History::const_iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using pointer = const Item*;
    using reference = const Item&;

    const_iterator() = default;
    reference operator*() const { return (*entries_)[at_].item; }
    pointer operator->() const { return &(*entries_)[at_].item; }
    const_iterator& operator++() {
        do ++at_;
        while (at_ < entries_->size() && (*entries_)[at_].removed);
        return *this;
    }
    const_iterator operator++(int) { auto old = *this; ++*this; return old; }
    const_iterator& operator--() {
        do --at_;
        while ((*entries_)[at_].removed);
        return *this;
    }
    const_iterator operator--(int) { auto old = *this; --*this; return old; }
    bool operator==(const const_iterator&) const = default;

private:
    friend class History;
    const_iterator(const EntryStore* entries, std::size_t at) : entries_(entries), at_(at) {}
    const EntryStore* entries_ = nullptr;
    std::size_t at_ = 0;
};

inline History::const_iterator History::begin() const noexcept {
    std::size_t at = 0;
    while (at < entries_.size() && entries_[at].removed) ++at;
    return const_iterator(&entries_, at);
}
inline History::const_iterator History::end() const noexcept { return const_iterator(&entries_, entries_.size()); }

}  // namespace tavrolin
