#pragma once

#include "base/TextList.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

namespace tavrolin {

// Texts that a list can take in before it holds them: counted and searched where they are, and
// read out only once the list needs every one of them.
class TextSource {
public:
    virtual ~TextSource() = default;

    virtual std::size_t Size() const = 0;
    // The index of the first text equal to `text`; Size() when there is none.
    virtual std::size_t Find(std::u16string_view text) const = 0;
    // Every text, in order.
    virtual TextList Texts() const = 0;
};

// Texts held as a list: its own, or one shared with an owner that changes it no more.
class HeldTexts final : public TextSource {
public:
    explicit HeldTexts(TextList texts) : texts_(std::make_shared<const TextList>(std::move(texts))) {}
    explicit HeldTexts(std::shared_ptr<const TextList> texts) : texts_(std::move(texts)) {}
    std::size_t Size() const override { return texts_->Size(); }
    std::size_t Find(std::u16string_view text) const override { return texts_->Find(text); }
    TextList Texts() const override { return *texts_; }

private:
    std::shared_ptr<const TextList> texts_;
};

}  // namespace tavrolin
