#pragma once

#include "base/TextList.h"
#include "base/TextSource.h"
#include "history/KeyIndex.h"
#include "history/RecordBytes.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tavrolin {

// The remembered records: a collection in insertion order whose items are reached by position
// (1 to Count) and by key. Keys compare without regard to case (ASCII letters). Items read from
// the history file stay spans of the file's Windows-1252 bytes (RecordBytes), decoded each time
// they are asked for; items added as text are kept as text. Keyed operations cost a hash
// look-up; reaching a position costs one step while nothing has been removed, and walking the
// positions in order one step each.
class History {
public:
    using Item = std::u16string;

    History() = default;
    History(const History& other);
    History& operator=(const History& other);
    History(History&& other) noexcept;
    History& operator=(History&& other) noexcept;
    ~History();

    std::int32_t Count() const noexcept {
        return static_cast<std::int32_t>(entries_.size() - first_ - removed_);
    }

    // Appends `item` under `key`. A key already present raises error 457 and changes nothing.
    void Add(Item item, std::u16string_view key);
    // The same, returning false instead of raising. `key` must not view `item`.
    bool TryAdd(Item item, std::u16string_view key);
    // Appends `item` under its first `keyLength` characters; false when that key is present.
    bool TryAddKeyedByPrefix(Item item, std::size_t keyLength);

    // Adds many items faster than one TryAdd each (see below).
    class Appender;

    // A missing key raises error 5; a position outside 1..Count raises error 9.
    Item ItemOf(std::u16string_view key) const;
    Item ItemAt(std::int32_t position) const;
    bool Contains(std::u16string_view key) const;
    void Remove(std::u16string_view key);
    void Remove(std::int32_t position);
    void Clear() noexcept;
    // Makes room for `count` items in all.
    void Reserve(std::int32_t count);

    // The keys of the items, in order; cheaper than reading each item.
    TextList Keys() const;
    // The same keys as they are now, for a list that may never read them all: counting them and
    // finding one costs no copy while the history is unchanged. The source keeps these keys
    // whatever the history does later, and may outlive it.
    std::unique_ptr<TextSource> KeySource() const;

    // The items in order as lines of Windows-1252 text, each followed by CR LF, handed to `write`
    // in pieces. Items read from a file are handed on as the bytes they were read as, and a run
    // of them that stood together in the file, each ended by CR LF, as one piece.
    void WriteLines(const std::function<void(std::string_view)>& write) const;

    // False when the file the items were read from was cut short under its mapping (see
    // FileBytes): those items then read as zeros.
    bool TextIntact() const noexcept { return text_.Intact(); }
    // The bytes of the file the items were read from; nothing when none was.
    const FileBytes* SourceBytes() const noexcept { return text_.Source(); }

    // The items in order, for range-for; each is decoded as it is reached.
    class const_iterator;
    const_iterator begin() const noexcept;
    const_iterator end() const noexcept;

private:
    // What an entry needs besides its place: the text of an item added as text, and the key when
    // it is not the item's first characters.
    struct Extra {
        Item item;
        std::u16string key;
    };
    struct Entry {
        std::uint64_t at = 0;        // the bytes of an item read from a file, in text_
        std::uint32_t length = 0;
        std::uint32_t bits = 0;      // key length (the item's first characters) and the flags below
        std::unique_ptr<Extra> extra;
    };
    static constexpr std::uint32_t kAdded = 1u << 31;     // the item is extra->item
    static constexpr std::uint32_t kRemoved = 1u << 30;   // left in place until compacted
    static constexpr std::uint32_t kOwnKey = 1u << 29;    // the key is extra->key
    static constexpr std::uint32_t kCrLf = 1u << 28;      // the item's line in text_ ends in CR LF
    static constexpr std::uint32_t kKeyLength = kCrLf - 1;
    struct KeyOfEntry {
        const History* history;
        KeyText operator()(std::uint32_t handle) const noexcept { return history->KeyOf(history->entries_[handle]); }
    };
    friend struct KeyOfEntry;
    class KeySourceOf;
    friend class KeySourceOf;

    static Entry MakeEntry(Item item, std::u16string_view key);
    static Entry MakeEntryKeyedByPrefix(Item item, std::size_t keyLength);
    std::string_view BytesOf(const Entry& entry) const noexcept { return text_.Span(entry.at, entry.length); }
    KeyText KeyOf(const Entry& entry) const noexcept;
    // The keys of the entries from `from` to `to`, those removed left out when `skipRemoved`.
    TextList KeysOf(std::size_t from, std::size_t to, bool skipRemoved) const;
    // Hands every key source its keys before the entries they are read from change places or go.
    void DetachKeySources() const noexcept;
    // Hands every key source that reads the last entry its key, before it is dropped.
    void DroppingLast() const noexcept;
    Item Decode(const Entry& entry) const;
    bool Insert(Entry entry);
    std::uint32_t Find(std::u16string_view key) const;
    std::size_t IndexAt(std::int32_t position) const;
    void Erase(std::size_t index);
    void MarkRemoved(Entry& entry) noexcept;
    void TrimRemoved() noexcept;
    void CompactIfSparse();
    void Compact();
    void IndexAll();
    void CopyFrom(const History& other);

    // Entries before first_ are removed ones trimmed from the front; removed_ counts the removed
    // ones after it. The first and the last entry from first_ on are never removed ones.
    std::vector<Entry> entries_;
    std::size_t first_ = 0;
    std::size_t removed_ = 0;
    RecordBytes text_;  // the bytes the items read from files are spans of
    KeyIndex<std::uint32_t, KeyOfEntry> index_{KeyOfEntry{this}};
    // The last position reached, so that walking the positions over removed entries is not
    // quadratic.
    mutable std::int32_t cachedPosition_ = 0;
    mutable std::size_t cachedIndex_ = 0;
    // Counts the changes, so that a key source can tell that the index still serves it.
    std::uint64_t revision_ = 0;
    // The sources that still read their keys from the entries. While there are any, a removed
    // entry keeps its key.
    mutable std::vector<KeySourceOf*> keySources_;
};

// Adds many items to a History faster than one TryAdd each. The items join the end of the
// order at Finish, which indexes their keys together and drops each item whose key is present
// already or came earlier among them. Until then the History must not be used; an Appender
// destroyed unfinished adds nothing.
class History::Appender {
public:
    explicit Appender(History& history) : history_(history), start_(history.entries_.size()) {}
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender();

    // Room for `count` more items. For many, the index makes its room meanwhile on a thread of
    // its own, so that its memory is cleared while the items are read.
    void Reserve(std::size_t count);

    // TryAddKeyedByPrefix and TryAdd, deferred to Finish.
    void AddKeyedByPrefix(Item item, std::size_t keyLength);
    void Add(Item item, std::u16string_view key);

    // Keeps `bytes`, Windows-1252 text, with the history and returns the view of them that
    // AddLine takes its lines from.
    std::string_view Attach(FileBytes bytes);
    // An item that is `line` of the attached bytes (shorter than 4 GiB), keyed by its first
    // `keyLength` characters or by `key`.
    void AddLine(std::string_view line, std::size_t keyLength);
    void AddLine(std::string_view line, std::u16string key);

    void Finish();

private:
    // An entry for `line` of the attached bytes, with its bits for how the line ends.
    Entry LineEntry(std::string_view line) const noexcept;
    void Push(Entry entry);
    void Push(Entry entry, std::uint32_t hash);  // `hash` the SlotHash of the entry's key
    void WaitForIndex() noexcept;

    History& history_;
    std::size_t start_;                  // where the added entries begin
    std::vector<std::uint32_t> hashes_;  // of their keys, taken while the text is at hand
    bool finished_ = false;
    std::thread reserving_;              // making room in the index, until Finish
};

class History::const_iterator {
public:
    using iterator_concept = std::bidirectional_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Item;
    using difference_type = std::ptrdiff_t;
    using reference = Item;

    const_iterator() = default;
    Item operator*() const { return history_->Decode(history_->entries_[at_]); }
    const_iterator& operator++() {
        do ++at_;
        while (at_ < history_->entries_.size() && Removed());
        return *this;
    }
    const_iterator operator++(int) { auto old = *this; ++*this; return old; }
    const_iterator& operator--() {
        do --at_;
        while (Removed());
        return *this;
    }
    const_iterator operator--(int) { auto old = *this; --*this; return old; }
    bool operator==(const const_iterator&) const = default;

private:
    friend class History;
    const_iterator(const History* history, std::size_t at) : history_(history), at_(at) {}
    bool Removed() const { return (history_->entries_[at_].bits & kRemoved) != 0; }
    const History* history_ = nullptr;
    std::size_t at_ = 0;
};

inline History::const_iterator History::begin() const noexcept { return const_iterator(this, first_); }
inline History::const_iterator History::end() const noexcept { return const_iterator(this, entries_.size()); }

}  // namespace tavrolin
