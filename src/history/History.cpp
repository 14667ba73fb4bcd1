/*
 * Keeps the records in one vector in insertion order and finds keys through a hash index whose
 * handles are positions in that vector. A removal therefore moves nothing: Erase takes the key out
 * of the index and flags the entry, TrimRemoved frees the two ends, and Compact later closes the
 * gaps and indexes anew. Single items enter through Insert, while an Appender collects entries
 * with their hashes and has Finish index them together. Key sources may still be reading keys from
 * the entries, so they are detached before entries are moved or cleared.
 */
#include "history/History.h"

#include "base/AnsiCodePage.h"
#include "base/VbError.h"
#include "platform/os/HugePages.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>

namespace tavrolin {

namespace {

// Removed entries are compacted away once they outnumber the items and this many.
constexpr std::size_t kRemovedSlack = 64;

// How many items an Appender expects before its index makes room on a thread of its own.
constexpr std::size_t kIndexAside = std::size_t{1} << 16;

}  // namespace

History::History(const History& other) { CopyFrom(other); }

History::~History() { DetachKeySources(); }

History& History::operator=(const History& other) {
    if (this != &other) *this = History(other);  // a failed copy leaves this one as it was
    return *this;
}

// The moved index keeps its handles, which are positions in the moved entries.
History::History(History&& other) noexcept
    : entries_((other.DetachKeySources(), std::move(other.entries_))),
      first_(other.first_),
      removed_(other.removed_),
      text_(std::move(other.text_)),
      index_(std::move(other.index_)) {
    // The index reads keys through a pointer to its History; left as it was, look-ups would go to
    // the emptied `other`.
    index_.SetKeyOf(KeyOfEntry{this});
    // Moving empties the vector but leaves the counters: with first_ still 2, Count() of `other`
    // would be 0 - 2.
    other.Clear();
}

History& History::operator=(History&& other) noexcept {
    if (this != &other) {
        DetachKeySources();
        other.DetachKeySources();
        // Counts on instead of taking the other's number, so a revision noted here earlier does
        // not match the new contents.
        ++revision_;
        entries_ = std::move(other.entries_);
        first_ = other.first_;
        removed_ = other.removed_;
        text_ = std::move(other.text_);
        index_ = std::move(other.index_);
        index_.SetKeyOf(KeyOfEntry{this});
        cachedPosition_ = 0;
        other.Clear();
    }
    return *this;
}

// Expects an empty target. Removed entries are left out, so the copy starts dense with first_ and
// removed_ at 0, and its handles differ from those of `other`, which is why the index is built
// anew and not copied. The `at` offsets are taken unchanged and so rely on text_ being copied
// first with its bytes in the same places.
void History::CopyFrom(const History& other) {
    text_ = other.text_;
    entries_.reserve(static_cast<std::size_t>(other.Count()));
    for (std::size_t i = other.first_; i < other.entries_.size(); ++i) {
        const Entry& entry = other.entries_[i];
        if (entry.bits & kRemoved) continue;
        entries_.push_back({entry.at, entry.length, entry.bits,
                            entry.extra ? std::make_unique<Extra>(*entry.extra) : nullptr});
    }
    IndexAll();
}

// Indexes every entry anew; their keys are known to differ and none is removed.
void History::IndexAll() {
    index_.Clear();
    index_.InsertAll(static_cast<std::uint32_t>(first_), entries_.size() - first_, [](std::uint32_t) {});
}

// kOwnKey is tested first because an added entry can carry it too, and then the length bits are 0
// and say nothing about the key.
KeyText History::KeyOf(const Entry& entry) const noexcept {
    if (entry.bits & kOwnKey) return KeyText(entry.extra->key);
    const std::size_t length = entry.bits & kKeyLength;
    if (entry.bits & kAdded) return KeyText(std::u16string_view(entry.extra->item).substr(0, length));
    return KeyText::Ansi(BytesOf(entry).substr(0, length));
}

History::Item History::Decode(const Entry& entry) const {
    if (entry.bits & kAdded) return entry.extra->item;
    return DecodeAnsi(BytesOf(entry));
}

void History::Add(Item item, std::u16string_view key) {
    if (!TryAdd(std::move(item), key))
        throw StandardError(vberr::KeyAlreadyAssociated);
}

History::Entry History::MakeEntry(Item item, std::u16string_view key) {
    Entry entry;
    entry.extra = std::make_unique<Extra>();
    // A key that begins the item is stored as a length alone: "Width" for "Width;Long" gives 5.
    // The match is exact, so "WIDTH" is kept as a key of its own, as is a key too long for the
    // length bits, which would run into the flags.
    if (std::u16string_view(item).starts_with(key) && key.size() <= kKeyLength) {
        entry.bits = static_cast<std::uint32_t>(key.size());
    } else {
        entry.extra->key = key;
        entry.bits = kOwnKey;
    }
    entry.bits |= kAdded;
    entry.extra->item = std::move(item);
    return entry;
}

History::Entry History::MakeEntryKeyedByPrefix(Item item, std::size_t keyLength) {
    // A copy, not a view, since the item is moved away before MakeEntry reads the key.
    const std::u16string key = item.substr(0, std::min(keyLength, item.size()));
    return MakeEntry(std::move(item), key);
}

bool History::TryAdd(Item item, std::u16string_view key) { return Insert(MakeEntry(std::move(item), key)); }

bool History::TryAddKeyedByPrefix(Item item, std::size_t keyLength) {
    return Insert(MakeEntryKeyedByPrefix(std::move(item), keyLength));
}

// The entry goes in first because the index reads its key through the handle, its position in
// entries_. A refused key or an exception takes it out again, and revision_ changes only when the
// item stays.
bool History::Insert(Entry entry) {
    entries_.push_back(std::move(entry));
    bool added = false;
    try {
        added = index_.Insert(static_cast<std::uint32_t>(entries_.size() - 1));
    } catch (...) {
        entries_.pop_back();
        throw;
    }
    if (!added) entries_.pop_back();
    else ++revision_;
    return added;
}

std::uint32_t History::Find(std::u16string_view key) const {
    const auto found = index_.Find(key);
    if (!found) throw StandardError(vberr::InvalidProcedureCall);
    return *found;
}

History::Item History::ItemOf(std::u16string_view key) const { return Decode(entries_[Find(key)]); }

History::Item History::ItemAt(std::int32_t position) const { return Decode(entries_[IndexAt(position)]); }

bool History::Contains(std::u16string_view key) const { return index_.Find(key).has_value(); }

void History::Remove(std::u16string_view key) { Erase(Find(key)); }

void History::Remove(std::int32_t position) { Erase(IndexAt(position)); }

void History::Clear() noexcept {
    DetachKeySources();
    ++revision_;
    index_.Clear();
    entries_.clear();
    first_ = 0;
    removed_ = 0;
    text_.Reset();
    cachedPosition_ = 0;
}

void History::Reserve(std::int32_t count) {
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    index_.Reserve(wanted);
    // Removed entries still take up slots: with first_ 3 and removed_ 2, room for 100 items needs
    // 105.
    entries_.reserve(first_ + removed_ + wanted);
}

std::size_t History::IndexAt(std::int32_t position) const {
    const std::int32_t count = Count();
    if (position < 1 || position > count) throw StandardError(vberr::SubscriptOutOfRange);
    if (removed_ == 0) return first_ + static_cast<std::size_t>(position - 1);
    // Walk over the removed entries from whichever of the first item, the last item and the
    // cached one is nearest. The first and the last entry are never removed ones (TrimRemoved).
    std::int32_t from = 1;
    std::size_t at = first_;
    // With 10 items, position 8 is 2 steps from the last and 7 from the first, so the walk starts
    // at the end. For position 6 a cached 5 is nearer still, at 1 step.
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
        while (entries_[at].bits & kRemoved);
    for (; from > position; --from)
        do --at;
        while (entries_[at].bits & kRemoved);
    cachedPosition_ = position;
    cachedIndex_ = at;
    return at;
}

void History::Erase(std::size_t index) {
    Entry& entry = entries_[index];
    ++revision_;
    // Must come before MarkRemoved, which may wipe the text and length that KeyOf reads.
    index_.Erase(KeyOf(entry));
    MarkRemoved(entry);
    // Later items move up one position, so the cached pair may no longer match.
    cachedPosition_ = 0;
    TrimRemoved();
    CompactIfSparse();
}

void History::MarkRemoved(Entry& entry) noexcept {
    ++removed_;
    if (!keySources_.empty()) {
        entry.bits |= kRemoved;  // a key source may still read its key
        return;
    }
    // With no key source reading, the item's text is freed at once and only an empty flagged slot
    // remains.
    entry.extra.reset();
    entry.at = 0;
    entry.length = 0;
    entry.bits = kRemoved;
}

// Drops removed entries from both ends; the others stay where they are.
void History::TrimRemoved() noexcept {
    // The front is trimmed by moving first_ alone; the back drops entries, whose keys the key
    // sources take first.
    while (entries_.size() > first_ && (entries_.back().bits & kRemoved)) {
        DroppingLast();
        entries_.pop_back();
        --removed_;
    }
    // Each step shifts one slot from removed_ to first_, so Count() is unchanged: 10 entries with
    // 3 removed, 2 of them in front, go from 10 - 0 - 3 to 10 - 2 - 1.
    while (first_ < entries_.size() && (entries_[first_].bits & kRemoved)) {
        ++first_;
        --removed_;
    }
    // No live item is left, so the slots before first_ can go too and adding starts again at 0.
    if (first_ == entries_.size()) {
        DetachKeySources();
        entries_.clear();
        first_ = 0;
    }
}

void History::CompactIfSparse() {
    const std::size_t dead = first_ + removed_;
    // 65 dead slots beside 64 items are compacted, but 65 beside 100 are not, nor are 64 beside
    // any number. Fewer entries are moved than slots are reclaimed.
    if (dead > kRemovedSlack && dead > static_cast<std::size_t>(Count())) Compact();
}

// Closes the gaps, which changes every handle, so the index is rebuilt at the end. Callers reset
// cachedPosition_ beforehand, as cachedIndex_ refers to the old places.
void History::Compact() {
    DetachKeySources();
    std::vector<Entry> live;
    live.reserve(static_cast<std::size_t>(Count()));
    bool readFromFile = false;
    for (std::size_t i = first_; i < entries_.size(); ++i) {
        if (entries_[i].bits & kRemoved) continue;
        readFromFile = readFromFile || !(entries_[i].bits & kAdded);
        live.push_back(std::move(entries_[i]));
    }
    entries_ = std::move(live);
    first_ = 0;
    removed_ = 0;
    // Only items not added as text point into text_; once none is left, its bytes can be let go.
    if (!readFromFile) text_.Reset();
    IndexAll();
}

void History::WriteLines(const std::function<void(std::string_view)>& write) const {
    RecordLineWriter lines(text_, write);
    for (std::size_t i = first_; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (entry.bits & kRemoved) continue;
        if (entry.bits & kAdded) lines.Text(entry.extra->item);
        else lines.Span(entry.at, entry.length, (entry.bits & kCrLf) != 0);
    }
    lines.Finish();
}

History::Appender::~Appender() {
    // The thread works on the history's index by reference, and destroying a std::thread that is
    // still joinable ends the program.
    WaitForIndex();
    if (finished_) return;
    while (history_.entries_.size() > start_) history_.entries_.pop_back();
    history_.TrimRemoved();
}

void History::Appender::Reserve(std::size_t count) {
    std::vector<Entry>& entries = history_.entries_;
    if (entries.capacity() - entries.size() < count) {
        entries.reserve(entries.size() + count);
        // Asked for right after the allocation and just for the unused tail, before new entries
        // are written there.
        AdviseHugePages(entries.data() + entries.size(), (entries.capacity() - entries.size()) * sizeof(Entry));
    }
    hashes_.reserve(hashes_.size() + count);
    // Below 65536 items no thread is started, nor while an earlier one has not been joined, since
    // assigning over a joinable std::thread ends the program.
    if (count < kIndexAside || reserving_.joinable()) return;
    auto& index = history_.index_;
    const std::size_t wanted = index.Size() + count;
    // Without a thread, or when making the room fails there, Finish makes the room it needs.
    try {
        reserving_ = std::thread([&index, wanted] {
            try {
                index.Reserve(wanted);
            } catch (...) {
            }
        });
    } catch (...) {
    }
}

void History::Appender::WaitForIndex() noexcept {
    if (reserving_.joinable()) reserving_.join();
}

void History::Appender::AddKeyedByPrefix(Item item, std::size_t keyLength) {
    Push(MakeEntryKeyedByPrefix(std::move(item), keyLength));
}

void History::Appender::Add(Item item, std::u16string_view key) { Push(MakeEntry(std::move(item), key)); }

std::string_view History::Appender::Attach(FileBytes bytes) { return history_.text_.Attach(std::move(bytes)); }

// The line end is looked at while it is at hand, so that a save need not read the bytes again.
History::Entry History::Appender::LineEntry(std::string_view line) const noexcept {
    Entry entry;
    entry.at = history_.text_.OffsetOf(line);
    entry.length = static_cast<std::uint32_t>(line.size());
    if (history_.text_.CrLfAfter(line)) entry.bits = kCrLf;
    return entry;
}

void History::Appender::AddLine(std::string_view line, std::size_t keyLength) {
    Entry entry = LineEntry(line);
    const std::size_t length = std::min(keyLength, line.size());
    // A length above kKeyLength would spill into the flag bits, so such a key is decoded and
    // stored apart.
    if (length > kKeyLength) {
        entry.extra = std::make_unique<Extra>();
        entry.extra->key = DecodeAnsi(line.substr(0, length));
        entry.bits |= kOwnKey;
        Push(std::move(entry));
        return;
    }
    // The key's bytes are at hand: hashed here, not reached again through the entry.
    entry.bits |= static_cast<std::uint32_t>(length);
    Push(std::move(entry), SlotHash(FoldedKeyHash(KeyText::Ansi(line.substr(0, length)))));
}

void History::Appender::AddLine(std::string_view line, std::u16string key) {
    Entry entry = LineEntry(line);
    entry.extra = std::make_unique<Extra>();
    entry.extra->key = std::move(key);
    entry.bits |= kOwnKey;
    Push(std::move(entry));
}

void History::Appender::Push(Entry entry) {
    // Hashed in a statement of its own: within one call the entry might be moved away before its
    // key is read.
    const std::uint32_t hash = SlotHash(FoldedKeyHash(history_.KeyOf(entry)));
    Push(std::move(entry), hash);
}

// Keeps hashes_ in step with the entries: hashes_[i] belongs to entries_[start_ + i], and a failed
// push takes its hash back.
void History::Appender::Push(Entry entry, std::uint32_t hash) {
    hashes_.push_back(hash);
    try {
        history_.entries_.push_back(std::move(entry));
    } catch (...) {
        hashes_.pop_back();
        throw;
    }
}

// With start_ 3 and five items added, a duplicate third one is entries_[5]: it is only flagged, so
// the handles of the others hold while the index fills, and Count() ends at 7. A second call does
// nothing.
void History::Appender::Finish() {
    if (finished_) return;
    WaitForIndex();
    history_.index_.InsertAll(static_cast<std::uint32_t>(start_), std::span<const std::uint32_t>(hashes_),
                              [this](std::uint32_t refused) { history_.MarkRemoved(history_.entries_[refused]); });
    // Set as soon as the index holds the items, so that the destructor no longer takes them out,
    // even if compacting throws.
    finished_ = true;
    ++history_.revision_;
    history_.cachedPosition_ = 0;
    history_.TrimRemoved();
    history_.CompactIfSparse();
}

}  // namespace tavrolin
