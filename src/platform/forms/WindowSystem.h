#pragma once

#include <cstdint>
#include <string>

namespace tavrolin::forms {

class Form;

// Message box styles (VB MsgBox Buttons argument): an OK button and the icon.
enum VbMsgBoxStyle : std::int32_t {
    vbOKOnly = 0,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// The button that closed a message box.
enum VbMsgBoxResult : std::int32_t { vbOK = 1 };

// The windows behind the form models: real ones (Qt) or none (headless, for tests).
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The form was loaded and is now to be shown. A modal showing returns once the form has
    // been unloaded; a modeless one returns at once.
    virtual void ShowForm(Form& form, bool modal) = 0;
    // The form was unloaded: its window goes away (and a modal showing of it ends).
    virtual void UnloadForm(Form& form) = 0;
    // The form is shown already: bring its window to the front.
    virtual void BringToFront(Form& form) = 0;

    // A modal message box; returns the button pressed (vbOK for an OK box).
    virtual VbMsgBoxResult MsgBox(const std::u16string& prompt, VbMsgBoxStyle style, const std::u16string& title) = 0;
};

}  // namespace tavrolin::forms
