#include "history/History.h"

#include "base/VbError.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace tavrolin {

namespace {

[[noreturn]] void ThrowMissingKey() {
    throw VbError(vberr::InvalidProcedureCall, u"Invalid procedure call or argument");
}

// Removed entries are compacted away once they outnumber the items and this many.
constexpr std::size_t kRemovedSlack = 64;

}  // namespace

History::History(const History& other) { CopyFrom(other); }

History& History::operator=(const History& other) {
    if (this != &other) *this = History(other);  // a failed copy leaves this one as it was
    return *this;
}

// A moved deque keeps its elements where they are, so the moved index stays valid.
History::History(History&& other) noexcept
    : entries_(std::move(other.entries_)), removed_(other.removed_), index_(std::move(other.index_)) {
    other.Clear();
}

History& History::operator=(History&& other) noexcept {
    if (this != &other) {
        entries_ = std::move(other.entries_);
        removed_ = other.removed_;
        index_ = std::move(other.index_);
        cachedPosition_ = 0;
        other.Clear();
    }
    return *this;
}

void History::CopyFrom(const History& other) {
    for (const Entry& entry : other.entries_) {
        if (entry.removed) continue;
        entries_.push_back({entry.item, entry.ownKey ? std::make_unique<const std::u16string>(*entry.ownKey) : nullptr,
                            entry.keyLength, false});
    }
    IndexAll();
}

// Indexes every entry anew; their keys are known to differ.
void History::IndexAll() {
    index_.Clear();
    std::vector<Entry*> handles;
    handles.reserve(entries_.size());
    for (Entry& entry : entries_) handles.push_back(&entry);
    index_.InsertAll(std::span<Entry* const>(handles), [](Entry*) {});
}

void History::Add(Item item, std::u16string_view key) {
    if (!TryAdd(std::move(item), key))
        throw VbError(vberr::KeyAlreadyAssociated, u"This key is already associated with an element of this collection");
}

History::Entry History::MakeEntry(Item item, std::u16string_view key) {
    Entry entry;
    if (std::u16string_view(item).starts_with(key))
        entry.keyLength = key.size();
    else
        entry.ownKey = std::make_unique<const std::u16string>(key);
    entry.item = std::move(item);
    return entry;
}

History::Entry History::MakeEntryKeyedByPrefix(Item item, std::size_t keyLength) {
    Entry entry;
    entry.keyLength = std::min(keyLength, item.size());
    entry.item = std::move(item);
    return entry;
}

bool History::TryAdd(Item item, std::u16string_view key) { return Insert(MakeEntry(std::move(item), key)); }

bool History::TryAddKeyedByPrefix(Item item, std::size_t keyLength) {
    return Insert(MakeEntryKeyedByPrefix(std::move(item), keyLength));
}

bool History::Insert(Entry entry) {
    entries_.push_back(std::move(entry));
    bool added = false;
    try {
        added = index_.Insert(&entries_.back());
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    if (!added) entries_.pop_back();
    return added;
}

History::Entry* History::Find(std::u16string_view key) const {
    const auto found = index_.Find(key);
    if (!found) ThrowMissingKey();
    return *found;
}

const History::Item& History::ItemOf(std::u16string_view key) const { return Find(key)->item; }

const History::Item& History::ItemAt(std::int32_t position) const { return entries_[IndexAt(position)].item; }

bool History::Contains(std::u16string_view key) const { return index_.Find(key).has_value(); }

void History::Remove(std::u16string_view key) { Erase(*Find(key)); }

void History::Remove(std::int32_t position) { Erase(entries_[IndexAt(position)]); }

void History::Clear() noexcept {
    index_.Clear();
    entries_.clear();
    removed_ = 0;
    cachedPosition_ = 0;
}

void History::Reserve(std::int32_t count) { index_.Reserve(static_cast<std::size_t>(std::max(count, 0))); }

std::size_t History::IndexAt(std::int32_t position) const {
    const std::int32_t count = Count();
    if (position < 1 || position > count) throw VbError(vberr::SubscriptOutOfRange, u"Subscript out of range");
    if (removed_ == 0) return static_cast<std::size_t>(position - 1);
    // Walk over the removed entries from whichever of the first item, the last item and the
    // cached one is nearest. The first and the last entry are never removed ones (TrimRemoved).
    std::int32_t from = 1;
    std::size_t at = 0;
    if (count - position < position - from) {
        from = count;
        at = entries_.size() - 1;
    }
    if (cachedPosition_ != 0 && std::abs(position - cachedPosition_) < std::abs(position - from)) {
        from = cachedPosition_;
        at = cachedIndex_;
    }
    for (; from < position; ++from)
        do ++at;
        while (entries_[at].removed);
    for (; from > position; --from)
        do --at;
        while (entries_[at].removed);
    cachedPosition_ = position;
    cachedIndex_ = at;
    return at;
}

void History::Erase(Entry& entry) {
    index_.Erase(entry.Key());
    MarkRemoved(entry);
    cachedPosition_ = 0;
    TrimRemoved();
    if (removed_ > kRemovedSlack && removed_ > entries_.size() - removed_) Compact();
}

void History::MarkRemoved(Entry& entry) noexcept {
    Item().swap(entry.item);
    entry.ownKey.reset();
    entry.keyLength = 0;
    entry.removed = true;
    ++removed_;
}

// Drops removed entries from both ends; the others stay where they are.
void History::TrimRemoved() noexcept {
    while (!entries_.empty() && entries_.back().removed) {
        entries_.pop_back();
        --removed_;
    }
    while (!entries_.empty() && entries_.front().removed) {
        entries_.pop_front();
        --removed_;
    }
}

void History::Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    removed_ = 0;
    IndexAll();
}

History::Appender::~Appender() {
    if (finished_) return;
    while (history_.entries_.size() > first_) history_.entries_.pop_back();
}

void History::Appender::AddKeyedByPrefix(Item item, std::size_t keyLength) {
    Push(MakeEntryKeyedByPrefix(std::move(item), keyLength));
}

void History::Appender::Add(Item item, std::u16string_view key) { Push(MakeEntry(std::move(item), key)); }

void History::Appender::Push(Entry entry) {
    hashes_.push_back(FoldedKeyHash(entry.Key()));
    try {
        history_.entries_.push_back(std::move(entry));
    } catch (...) {
        hashes_.pop_back();
        throw;
    }
}

void History::Appender::Finish() {
    if (finished_) return;
    EntryStore& entries = history_.entries_;
    std::vector<Entry*> handles;
    handles.reserve(entries.size() - first_);
    for (std::size_t i = first_; i < entries.size(); ++i) handles.push_back(&entries[i]);
    history_.index_.InsertAll(std::span<Entry* const>(handles), std::span<const std::uint64_t>(hashes_),
                              [this](Entry* refused) { history_.MarkRemoved(*refused); });
    finished_ = true;
    history_.cachedPosition_ = 0;
    history_.TrimRemoved();
    if (history_.removed_ > kRemovedSlack && history_.removed_ > entries.size() - history_.removed_)
        history_.Compact();
}

}  // namespace tavrolin
