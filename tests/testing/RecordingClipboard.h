#pragma once

#include "base/Clipboard.h"

#include <string>

namespace tavrolin::testing {

// A clipboard that keeps what Copy put on it.
class RecordingClipboard : public Clipboard {
public:
    void Clear() override { Text.clear(); }
    void SetText(const std::u16string& text) override { Text = text; }
    std::u16string Text;
};

}  // namespace tavrolin::testing
