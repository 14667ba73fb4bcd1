#pragma once

#include "base/VbError.h"

#include <string>

namespace tavrolin {

namespace forms {
class WindowSystem;
}

// The title of every message box.
inline constexpr char16_t kApplicationTitle[] = u"Tavrolin";

// How the dialog and the add-in tell the user of a refusal or a failure: one message box,
// titled kApplicationTitle, with an OK button.
class MessageReporter {
public:
    explicit MessageReporter(forms::WindowSystem& windows) : windows_(windows) {}

    // A refused input: the exclamation icon (style 48).
    void Refused(const std::u16string& message) const;
    // A failure told in the program's own words: the critical icon (style 16).
    void Failed(const std::u16string& message) const;
    // A raised error's report (style 16): its description, two CR, "[ErrorCode = n]".
    void ErrorReport(const VbError& error) const;

private:
    forms::WindowSystem& windows_;
};

}  // namespace tavrolin
