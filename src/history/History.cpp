#include "history/History.h"

#include "core/VbError.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tavrolin {

namespace {

[[noreturn]] void ThrowMissingKey() {
    throw VbError(vberr::InvalidProcedureCall, u"Invalid procedure call or argument");
}

}  // namespace

History::History(const History& other) { CopyFrom(other); }

History& History::operator=(const History& other) {
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

// List nodes keep their addresses when the list is moved, so the moved index stays valid.
History::History(History&& other) noexcept
    : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.Clear();
}

History& History::operator=(History&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        index_ = std::move(other.index_);
        cachedPosition_ = 0;
        other.Clear();
    }
    return *this;
}

void History::CopyFrom(const History& other) {
    index_.Reserve(other.entries_.size());
    for (const Entry& entry : other.entries_) {
        entries_.push_back({entry.item, entry.keyLength,
                            entry.ownKey ? std::make_unique<const std::u16string>(*entry.ownKey) : nullptr});
        index_.Insert(std::prev(entries_.end()));
    }
}

void History::Add(Item item, std::u16string_view key) {
    if (!TryAdd(std::move(item), key))
        throw VbError(vberr::KeyAlreadyAssociated, u"This key is already associated with an element of this collection");
}

bool History::TryAdd(Item item, std::u16string_view key) {
    Entry entry;
    if (std::u16string_view(item).starts_with(key))
        entry.keyLength = key.size();
    else
        entry.ownKey = std::make_unique<const std::u16string>(key);
    entry.item = std::move(item);
    return Insert(std::move(entry));
}

bool History::TryAddKeyedByPrefix(Item item, std::size_t keyLength) {
    Entry entry;
    entry.keyLength = std::min(keyLength, item.size());
    entry.item = std::move(item);
    return Insert(std::move(entry));
}

bool History::Insert(Entry entry) {
    entries_.push_back(std::move(entry));
    bool added = false;
    try {
        added = index_.Insert(std::prev(entries_.end()));
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    if (!added) entries_.pop_back();
    return added;
}

History::EntryList::const_iterator History::Find(std::u16string_view key) const {
    const auto found = index_.Find(key);
    if (!found) ThrowMissingKey();
    return *found;
}

const History::Item& History::ItemOf(std::u16string_view key) const { return Find(key)->item; }

const History::Item& History::ItemAt(std::int32_t position) const { return At(position)->item; }

bool History::Contains(std::u16string_view key) const { return index_.Find(key).has_value(); }

void History::Remove(std::u16string_view key) { Erase(Find(key)); }

void History::Remove(std::int32_t position) { Erase(At(position)); }

void History::Clear() noexcept {
    index_.Clear();
    entries_.clear();
    cachedPosition_ = 0;
}

void History::Reserve(std::int32_t count) { index_.Reserve(static_cast<std::size_t>(std::max(count, 0))); }

History::EntryList::const_iterator History::At(std::int32_t position) const {
    const std::int32_t count = Count();
    if (position < 1 || position > count) throw VbError(vberr::SubscriptOutOfRange, u"Subscript out of range");
    // Walk from whichever of the first item, the last item and the cached one is nearest.
    std::int32_t from = 1;
    auto it = entries_.cbegin();
    if (count - position < position - from) {
        from = count;
        it = std::prev(entries_.cend());
    }
    if (cachedPosition_ != 0 && std::abs(position - cachedPosition_) < std::abs(position - from)) {
        from = cachedPosition_;
        it = cachedEntry_;
    }
    std::advance(it, position - from);
    cachedPosition_ = position;
    cachedEntry_ = it;
    return it;
}

void History::Erase(EntryList::const_iterator entry) {
    cachedPosition_ = 0;
    index_.Erase(entry->Key());
    entries_.erase(entry);
}

}  // namespace tavrolin
