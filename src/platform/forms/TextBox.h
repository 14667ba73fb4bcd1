#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <string>

namespace tavrolin::forms {

// A one-line or multi-line text box. A multi-line box stores every line break as CR LF.
class TextBox : public Control {
public:
    TextBox(Form& form, const ControlDesign& design);

    bool MultiLine() const { return Design().MultiLine; }
    const std::u16string& Text() const { return text_; }
    // Raises Change when the text really changes.
    void SetText(const std::u16string& text);

    // The user edited the box so that it now holds text. A one-line box keeps what stands
    // before the first line break, as the system's edit control does with a pasted text.
    void UserSetText(const std::u16string& text);

    std::function<void()> OnChange;

    void RestoreDesign() override;

private:
    void Assign(std::u16string text);
    std::u16string text_;
};

}  // namespace tavrolin::forms
