#include "platform/forms/TextBox.h"
#include "platform/win32/ControlViews.h"
#include "platform/win32/WideText.h"

namespace tavrolin::win32 {
namespace {

// A text box: an edit control, of several lines (CR LF breaks, as the model keeps them) for a
// multi-line box.
class TextBoxView : public ControlView {
public:
    HWND Create(const forms::Control& control, HWND parent, const RECT& rect, int id) const override {
        DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
        if (control.Design().MultiLine) {
            style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
            if (control.Design().VerticalScroll) style |= WS_VSCROLL;
        }
        return CreateChild(L"EDIT", style, parent, rect, id, WS_EX_CLIENTEDGE);
    }
    void Show(const forms::Control& control, HWND window, forms::Property property) const override {
        if (property != forms::Property::Text) return;
        const auto& box = static_cast<const forms::TextBox&>(control);
        if (WindowText(window) != box.Text()) SetWindowTextW(window, Wide(box.Text()));
    }
    void Command(forms::Control& control, HWND window, WORD code, const UserAction& user) const override {
        if (code != EN_CHANGE) return;
        auto& box = static_cast<forms::TextBox&>(control);
        user(box, [&] { box.UserSetText(WindowText(window)); });
    }
    forms::Property Echo() const override { return forms::Property::Text; }
    // Ctrl+Enter breaks the line of a multi-line box; Enter alone is the form's.
    KeyUse Key(forms::Control& control, HWND window, WPARAM key) const override {
        if (key != VK_RETURN || !control.Design().MultiLine || !KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))
            return KeyUse::Window;
        SendMessageW(window, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\r\n"));
        return KeyUse::Done;
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::TextBox>() {
    static const TextBoxView view;
    return view;
}

}  // namespace tavrolin::win32
