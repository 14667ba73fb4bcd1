#include "platform/forms/TextBox.h"

#include "base/TextHelpers.h"
#include "vbtext/LineEnds.h"

#include <utility>

namespace tavrolin::forms {

TextBox::TextBox(Form& form, const ControlDesign& design) : Control(form, design), text_(design.Text) {}

void TextBox::SetText(const std::u16string& text) { Assign(MultiLine() ? vbtext::WithCrLfBreaks(text) : text); }

void TextBox::UserSetText(const std::u16string& text) {
    if (MultiLine()) {
        Assign(vbtext::WithCrLfBreaks(text));
    } else {
        Assign(text.substr(0, text.find_first_of(u"\r\n")));
    }
}

void TextBox::Assign(std::u16string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Notify(Property::Text);
    if (OnChange) OnChange();
}

void TextBox::RestoreDesign() {
    Control::RestoreDesign();
    text_ = Design().Text;
}

}  // namespace tavrolin::forms
