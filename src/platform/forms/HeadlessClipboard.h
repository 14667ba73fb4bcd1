#pragma once

#include "base/Clipboard.h"

#include <string>

namespace tavrolin::forms {

// A clipboard without a screen: keeps the text it was last given, for the headless command
// line and for tests.
class HeadlessClipboard : public Clipboard {
public:
    void Clear() override { text_.clear(); }
    void SetText(const std::u16string& text) override { text_ = text; }
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
};

}  // namespace tavrolin::forms
