#pragma once

#include "base/TextList.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace tavrolin {

// Texts that a list can take in before it holds them: counted and searched where they are, and
// read out only once the list needs every one of them.
class TextSource {
public:
    virtual ~TextSource() = default;

    virtual std::size_t Size() const = 0;
    // No texts; a source may tell it without counting them.
    virtual bool Empty() const { return Size() == 0; }
    // The index of the first text equal to `text`; Size() when there is none.
    virtual std::size_t Find(std::u16string_view text) const = 0;
    // Every text, in order.
    virtual TextList Texts() const = 0;
};

// Texts held as a list.
class HeldTexts final : public TextSource {
public:
    explicit HeldTexts(TextList texts) : texts_(std::move(texts)) {}
    std::size_t Size() const override { return texts_.Size(); }
    std::size_t Find(std::u16string_view text) const override { return texts_.Find(text); }
    TextList Texts() const override { return texts_; }

private:
    TextList texts_;
};

}  // namespace tavrolin
