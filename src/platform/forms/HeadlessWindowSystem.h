#pragma once

#include "platform/forms/WindowSystem.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrolin::forms {

// Windows without a screen: records what was shown and every message box, for tests and
// for the headless command line.
class HeadlessWindowSystem : public WindowSystem {
public:
    struct MessageBoxRecord {
        std::u16string Prompt;
        VbMsgBoxStyle Style = vbOKOnly;
        std::u16string Title;
        bool operator==(const MessageBoxRecord&) const = default;
    };

    void ShowForm(Form& form, bool modal) override;
    void UnloadForm(Form& form) override;
    void BringToFront(Form& form) override;
    VbMsgBoxResult MsgBox(const std::u16string& prompt, VbMsgBoxStyle style, const std::u16string& title) override;

    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes_; }
    void ClearMessageBoxes() { messageBoxes_.clear(); }

    // Forms on screen, in the order they were shown.
    const std::vector<Form*>& ShownForms() const { return shown_; }
    bool IsShown(const Form& form) const;
    int BroughtToFront() const { return broughtToFront_; }

    // Runs while a form is shown modally, standing in for the user; ShowForm returns after it.
    std::function<void(Form&)> WhileModal;

private:
    std::vector<MessageBoxRecord> messageBoxes_;
    std::vector<Form*> shown_;
    int broughtToFront_ = 0;
};

}  // namespace tavrolin::forms
