// The keys of a History as one list, and as a source that a list reads them from only when it
// needs them.

#include "history/History.h"

#include "base/AnsiCodePage.h"
#include "base/Prefetch.h"
#include "platform/os/HugePages.h"

#include <algorithm>
#include <optional>

namespace tavrolin {

namespace {

// How many entries ahead a walk over them asks for their bytes.
constexpr std::size_t kPrefetchAhead = 16;

bool SameText(KeyText key, std::u16string_view text) noexcept {
    if (key.size() != text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (key[i] != text[i]) return false;
    return true;
}

}  // namespace

// Reads the keys of the entries from first to end, which were all present when it was made,
// while the history keeps them; removed entries keep their keys meanwhile (MarkRemoved). The
// history hands it the key of each entry it drops from its end, and every key, held in the
// source itself, before entries change places or go.
class History::KeySourceOf final : public TextSource {
public:
    explicit KeySourceOf(const History& history)
        : history_(&history),
          first_(history.first_),
          cut_(history.entries_.size()),
          end_(history.entries_.size()),
          revision_(history.revision_) {
        history.keySources_.push_back(this);
    }
    KeySourceOf(const KeySourceOf&) = delete;
    KeySourceOf& operator=(const KeySourceOf&) = delete;
    ~KeySourceOf() override { Leave(); }

    std::size_t Size() const override { return end_ - first_; }

    std::size_t Find(std::u16string_view text) const override {
        if (!history_) return texts_->Find(text);
        const History& history = *history_;
        if (history.revision_ == revision_) {
            // Keys differ without regard to case, so only the one the index finds can be equal.
            const auto handle = history.index_.Find(text);
            if (!handle || *handle < first_ || *handle >= end_) return Size();
            return SameText(history.KeyOf(history.entries_[*handle]), text) ? *handle - first_ : Size();
        }
        for (std::size_t i = first_; i < cut_; ++i)
            if (SameText(history.KeyOf(history.entries_[i]), text)) return i - first_;
        for (std::size_t j = dropped_.size(); j-- > 0;)
            if (dropped_[j] == text) return cut_ - first_ + (dropped_.size() - 1 - j);
        return Size();
    }

    TextList Texts() const override {
        if (!history_) return *texts_;
        TextList texts = history_->KeysOf(first_, cut_, false);
        for (std::size_t j = dropped_.size(); j-- > 0;) texts.Add(dropped_[j]);
        return texts;
    }

    // Entry `index`, the history's last, is about to be dropped.
    void Dropping(std::size_t index) noexcept {
        if (index >= cut_) return;
        try {
            const KeyText key = history_->KeyOf(history_->entries_[index]);
            dropped_.push_back(key.IsAnsi() ? DecodeAnsi(key.Bytes()) : std::u16string(key.Text()));
            cut_ = index;
        } catch (...) {
            Detach();
        }
    }

    // Holds the keys itself and stops reading the history. Without memory to hold them the source
    // is left empty.
    void Detach() noexcept {
        try {
            texts_ = Texts();
        } catch (...) {
            texts_.emplace();
            end_ = first_;
        }
        Leave();
    }

private:
    void Leave() noexcept {
        if (!history_) return;
        auto& sources = history_->keySources_;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        history_ = nullptr;
    }

    const History* history_;
    std::size_t first_;
    std::size_t cut_;  // the entries from here to end_ were dropped; their keys are in dropped_
    std::size_t end_;
    std::uint64_t revision_;
    std::vector<std::u16string> dropped_;  // last dropped first
    std::optional<TextList> texts_;        // once detached
};

std::unique_ptr<TextSource> History::KeySource() const {
    // With removed entries among them the keys are copied at once: a removed one cannot be told
    // from one removed later.
    if (removed_ != 0) return std::make_unique<HeldTexts>(Keys());
    return std::make_unique<KeySourceOf>(*this);
}

void History::DetachKeySources() const noexcept {
    while (!keySources_.empty()) keySources_.back()->Detach();
}

void History::DroppingLast() const noexcept {
    // A source that cannot keep the key detaches, which takes it off the list.
    for (std::size_t k = keySources_.size(); k-- > 0;)
        if (k < keySources_.size()) keySources_[k]->Dropping(entries_.size() - 1);
}

TextList History::Keys() const { return KeysOf(first_, entries_.size(), true); }

TextList History::KeysOf(std::size_t from, std::size_t to, bool skipRemoved) const {
    const auto skipped = [skipRemoved](const Entry& entry) { return skipRemoved && (entry.bits & kRemoved); };
    // Sized first, so that the characters are written once into a buffer of their size.
    const auto keyLength = [](const Entry& entry) {
        return (entry.bits & kOwnKey) ? entry.extra->key.size() : std::size_t{entry.bits & kKeyLength};
    };
    std::size_t count = 0;
    std::size_t chars = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (skipped(entries_[i])) continue;
        ++count;
        chars += keyLength(entries_[i]);
    }
    TextList keys;
    keys.Reserve(count, chars, AdviseHugePages);
    keys.AddAllWritten(count, chars, [&](auto&& add) {
        for (std::size_t i = from; i < to; ++i) {
            const Entry& entry = entries_[i];
            // The keys read from a file lie a line apart in its bytes: ask for those ahead.
            if (i + kPrefetchAhead < to && !text_.Empty()) Prefetch(text_.View().data() + entries_[i + kPrefetchAhead].at);
            if (skipped(entry)) continue;
            const std::size_t length = keyLength(entry);
            char16_t* const out = add(length);
            if (!(entry.bits & (kOwnKey | kAdded))) {
                DecodeAnsiInto(BytesOf(entry).substr(0, length), out);
                continue;
            }
            const std::u16string_view key = KeyOf(entry).Text();
            std::copy(key.begin(), key.end(), out);
        }
    });
    return keys;
}

}  // namespace tavrolin
