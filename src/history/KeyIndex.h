#pragma once

#include "base/AnsiCodePage.h"
#include "base/Prefetch.h"
#include "base/TextHelpers.h"
#include "platform/os/HugePages.h"

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <string_view>
#include <vector>

namespace tavrolin {

// A key as 16-bit text, or as the Windows-1252 bytes of its characters (a key still in the bytes
// of the file it was read from).
class KeyText {
public:
    // Any 16-bit text is a key; a KeyText views it and must not outlive it.
    template <typename Text>
        requires std::convertible_to<const Text&, std::u16string_view>
    KeyText(const Text& text) noexcept : wide_(text) {}
    static KeyText Ansi(std::string_view bytes) noexcept { return KeyText(bytes); }

    bool IsAnsi() const noexcept { return narrow_; }
    std::string_view Bytes() const noexcept { return bytes_; }
    std::u16string_view Text() const noexcept { return wide_; }
    std::size_t size() const noexcept { return narrow_ ? bytes_.size() : wide_.size(); }
    char16_t operator[](std::size_t i) const noexcept {
        if (!narrow_) return wide_[i];
        const char byte = bytes_[i];
        return static_cast<unsigned char>(byte) < 0x80 ? char16_t(byte) : DecodeAnsiChar(byte);
    }

private:
    explicit KeyText(std::string_view bytes) noexcept : bytes_(bytes), narrow_(true) {}
    std::u16string_view wide_;
    std::string_view bytes_;
    bool narrow_ = false;
};

// Four ASCII bytes (below 0x80) with their letters folded, as four 16-bit characters.
inline std::uint64_t FoldedAsciiBlock(std::uint32_t bytes) noexcept {
    // A byte's high bit in `atLeastA` is set from 'A' up, in `aboveZ` above 'Z'; no byte carries.
    const std::uint32_t atLeastA = bytes + 0x3F3F3F3Fu;
    const std::uint32_t aboveZ = bytes + 0x25252525u;
    bytes |= ((atLeastA ^ aboveZ) & 0x80808080u) >> 2;
    std::uint64_t wide = bytes;
    wide = (wide | (wide << 16)) & 0x0000FFFF0000FFFFull;
    return (wide | (wide << 8)) & 0x00FF00FF00FF00FFull;
}

// Hash of a key without regard to the case of ASCII letters; never 0. The folded characters are
// taken four at a time, the first in the low 16 bits, so that a key hashes alike in either form.
inline std::uint64_t FoldedKeyHash(KeyText key) noexcept {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = 14695981039346656037ull ^ key.size();
    const auto mix = [&hash](std::uint64_t block) {
        hash = (hash ^ block) * kMultiplier;
        hash ^= hash >> 32;
    };
    const std::size_t size = key.size();
    std::size_t i = 0;
    if (key.IsAnsi()) {
        const char* bytes = key.Bytes().data();
        for (; i + 4 <= size; i += 4) {
            std::uint32_t block = 0;
            std::memcpy(&block, bytes + i, sizeof block);
            if ((block & 0x80808080u) != 0) break;  // a character beyond ASCII: one at a time
            mix(FoldedAsciiBlock(block));
        }
    }
    while (i < size) {
        std::uint64_t block = 0;
        for (std::size_t k = 0; k < 4 && i < size; ++k, ++i) block |= std::uint64_t{FoldAscii(key[i])} << (16 * k);
        mix(block);
    }
    // Spread every bit into the low bits used for the slot.
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 32;
    return hash | (1ull << 63);
}

// The part of FoldedKeyHash that the index keeps beside each handle; never 0, and the same low
// bits, which choose the slot.
inline std::uint32_t SlotHash(std::uint64_t hash) noexcept { return static_cast<std::uint32_t>(hash) | (1u << 31); }

inline bool KeysEqual(KeyText a, KeyText b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// Handles reached by a key that compares without regard to case: an open-addressing table with
// linear probing, at most half full, that keeps 32 bits of each key's hash beside its handle so
// that a probe reads the handle's key only on a hash match. `keyOf(handle)` gives a handle's key
// (a KeyText, or anything that converts to one).
template <typename Handle, typename KeyOf>
class KeyIndex {
public:
    explicit KeyIndex(KeyOf keyOf = {}) : keyOf_(keyOf) {}

    std::size_t Size() const noexcept { return size_; }

    // For an owner whose handles' keys are now reached another way (the owner has moved).
    void SetKeyOf(KeyOf keyOf) noexcept { keyOf_ = keyOf; }

    std::optional<Handle> Find(KeyText key) const {
        const std::size_t slot = SlotOf(key, SlotHash(FoldedKeyHash(key)));
        if (slot == kNone) return std::nullopt;
        return slots_[slot].handle;
    }

    // False, and nothing changed, when the handle's key is present already.
    bool Insert(Handle handle) {
        const KeyText key = keyOf_(handle);
        const std::uint32_t hash = SlotHash(FoldedKeyHash(key));
        if (SlotOf(key, hash) != kNone) return false;
        Reserve(size_ + 1);
        Place({hash, handle});
        ++size_;
        return true;
    }

    // Insert for each of the `count` handles from `first` on in order, calling `refused(handle)`
    // for each whose key was present already or came earlier among them. Faster than one Insert
    // each for many handles: the slots of the handles to come are asked for from memory ahead.
    template <typename Refused>
    void InsertAll(Handle first, std::size_t count, Refused&& refused) {
        std::vector<std::uint32_t> hashes;
        hashes.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            hashes.push_back(SlotHash(FoldedKeyHash(keyOf_(static_cast<Handle>(first + i)))));
        InsertAll(first, hashes, refused);
    }

    // The same with the SlotHash of each handle's key given, one for each handle. Throws only
    // before it changes anything, and `refused` must not throw.
    template <typename Refused>
    void InsertAll(Handle first, std::span<const std::uint32_t> hashes, Refused&& refused) {
        Reserve(size_ + hashes.size());
        const std::size_t mask = slots_.size() - 1;
        const std::size_t count = hashes.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The home slots are at random in the table: ask for those of the next ones ahead.
            if (i + kPrefetchAhead < count) Prefetch(&slots_[hashes[i + kPrefetchAhead] & mask]);
            const Slot slot{hashes[i], static_cast<Handle>(first + i)};
            // The handle's key is read only on a hash match: reading it for every handle would
            // reach into the owner's storage at random.
            const auto [at, present] = Probe(slot.hash, [&] { return KeyText(keyOf_(slot.handle)); });
            if (present) {
                refused(slot.handle);
                continue;
            }
            slots_[at] = slot;
            ++size_;
        }
    }

    void Erase(KeyText key) {
        std::size_t hole = SlotOf(key, SlotHash(FoldedKeyHash(key)));
        if (hole == kNone) return;
        // Shift every later entry of the probe run that may move into the hole.
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots_[next].hash != 0; next = (next + 1) & mask) {
            const std::size_t home = slots_[next].hash & mask;
            const bool between = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!between) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = Slot{};
        --size_;
    }

    // Room for `count` keys without growing.
    void Reserve(std::size_t count) {
        if (count * 2 <= slots_.size()) return;
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
        std::vector<Slot> old;
        old.reserve(size);
        AdviseHugePages(old.data(), size * sizeof(Slot));
        old.resize(size);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.hash != 0) Place(slot);
    }

    void Clear() noexcept {
        slots_.clear();
        size_ = 0;
    }

private:
    struct Slot {
        std::uint32_t hash;  // 0: empty
        Handle handle;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    static constexpr std::size_t kPrefetchAhead = 48;

    std::size_t SlotOf(KeyText key, std::uint32_t hash) const {
        return SlotOf(hash, [key] { return key; });
    }

    // The slot of the key that `key()` gives, called only when a slot's hash is `hash`.
    template <typename Key>
    std::size_t SlotOf(std::uint32_t hash, Key&& key) const {
        if (slots_.empty()) return kNone;
        const auto [at, found] = Probe(hash, key);
        return found ? at : kNone;
    }

    // The slot of the key that `key()` gives (called only when a slot's hash is `hash`) and true,
    // or the empty slot that ends the probe run, where the key would go, and false. The table
    // must not be empty.
    template <typename Key>
    std::pair<std::size_t, bool> Probe(std::uint32_t hash, Key&& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        for (; slots_[i].hash != 0; i = (i + 1) & mask)
            if (slots_[i].hash == hash && KeysEqual(keyOf_(slots_[i].handle), key())) return {i, true};
        return {i, false};
    }

    void Place(const Slot& slot) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = slot.hash & mask;
        while (slots_[i].hash != 0) i = (i + 1) & mask;
        slots_[i] = slot;
    }

    KeyOf keyOf_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace tavrolin
