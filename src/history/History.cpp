#include "history/History.h"

#include "core/TextHelpers.h"
#include "core/VbError.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tavrolin {

std::size_t History::KeyHash::operator()(std::u16string_view key) const noexcept {
    std::size_t hash = 14695981039346656037ull;  // FNV-1a over the folded characters
    for (const char16_t c : key) {
        hash ^= FoldCase(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool History::KeyEqual::operator()(std::u16string_view a, std::u16string_view b) const noexcept {
    return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

History::History(const History& other) { CopyFrom(other); }

History& History::operator=(const History& other) {
    if (this != &other) {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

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
    index_.reserve(other.index_.size());
    for (const Entry& entry : other.entries_) {
        entries_.push_back(entry);
        index_.emplace(entries_.back().Key(), std::prev(entries_.end()));
    }
}

void History::Add(Item item, std::u16string_view key) {
    if (index_.contains(key))
        throw VbError(vberr::KeyAlreadyAssociated, u"This key is already associated with an element of this collection");
    Entry entry;
    entry.keyInItem = std::u16string_view(item).starts_with(key);
    if (entry.keyInItem)
        entry.keyLength = key.size();
    else
        entry.ownKey = key;
    entry.item = std::move(item);
    entries_.push_back(std::move(entry));
    try {
        index_.emplace(entries_.back().Key(), std::prev(entries_.end()));
    } catch (...) {
        entries_.pop_back();
        throw;
    }
}

const History::Item& History::ItemOf(std::u16string_view key) const {
    const auto found = index_.find(key);
    if (found == index_.end()) throw VbError(vberr::InvalidProcedureCall, u"Invalid procedure call or argument");
    return found->second->item;
}

const History::Item& History::ItemAt(std::int32_t position) const { return At(position)->item; }

bool History::Contains(std::u16string_view key) const { return index_.contains(key); }

void History::Remove(std::u16string_view key) {
    const auto found = index_.find(key);
    if (found == index_.end()) throw VbError(vberr::InvalidProcedureCall, u"Invalid procedure call or argument");
    Erase(found->second);
}

void History::Remove(std::int32_t position) { Erase(At(position)); }

void History::Clear() noexcept {
    index_.clear();
    entries_.clear();
    cachedPosition_ = 0;
}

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
    index_.erase(entry->Key());
    entries_.erase(entry);
}

}  // namespace tavrolin
