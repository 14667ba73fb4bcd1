#include "platform/forms/OptionButton.h"
#include "platform/win32/CaptionedView.h"
#include "platform/win32/ControlViews.h"

namespace tavrolin::win32 {
namespace {

// An option button; the model, not the control, keeps its group exclusive.
class OptionButtonView : public ClickableView<forms::OptionButton> {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON, parent, rect, id);
    }
    void Show(const forms::Control& control, HWND window, forms::Property property) const override {
        if (property != forms::Property::Value) return;
        const bool selected = static_cast<const forms::OptionButton&>(control).Value();
        SendMessageW(window, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    // The arrows move round the group.
    KeyUse Key(forms::Control& control, HWND, WPARAM key) const override {
        if (KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU) || KeyHeld(VK_SHIFT)) return KeyUse::Window;
        auto& option = static_cast<forms::OptionButton&>(control);
        switch (key) {
        case VK_DOWN:
        case VK_RIGHT: option.UserMoveInGroup(true); return KeyUse::Done;
        case VK_UP:
        case VK_LEFT: option.UserMoveInGroup(false); return KeyUse::Done;
        default: return KeyUse::Window;
        }
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::OptionButton>() {
    static const OptionButtonView view;
    return view;
}

}  // namespace tavrolin::win32
