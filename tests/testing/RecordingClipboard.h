#pragma once

#include "base/Clipboard.h"
#include "base/VbError.h"

#include <string>

namespace tavrolin::testing {

// A clipboard that keeps what Copy put on it; Fail makes setting it fail as a locked clipboard does.
class RecordingClipboard : public Clipboard {
public:
    void Clear() override { Text.clear(); }
    void SetText(const std::u16string& text) override {
        if (Fail) throw StandardError(vberr::CantOpenClipboard);
        Text = text;
    }
    std::u16string Text;
    bool Fail = false;
};

}  // namespace tavrolin::testing
