#include "platform/forms/CommandButton.h"
#include "platform/win32/CaptionedView.h"
#include "platform/win32/ControlViews.h"

namespace tavrolin::win32 {
namespace {

std::int32_t VbButton(UINT message) {
    switch (message) {
    case WM_RBUTTONDOWN: return forms::vbRightButton;
    case WM_MBUTTONDOWN: return forms::vbMiddleButton;
    default: return forms::vbLeftButton;
    }
}

std::int32_t VbShift(WPARAM keys) {
    std::int32_t shift = 0;
    if (keys & MK_SHIFT) shift |= forms::vbShiftMask;
    if (keys & MK_CONTROL) shift |= forms::vbCtrlMask;
    if (KeyHeld(VK_MENU)) shift |= forms::vbAltMask;
    return shift;
}

// A push button: the model's default button is drawn as the default; a press raises MouseDown.
class CommandButtonView : public ClickableView<forms::CommandButton> {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, parent, rect, id);
    }
    void Show(const forms::Control& control, HWND window, forms::Property property) const override {
        if (property != forms::Property::Role) return;
        const bool isDefault = static_cast<const forms::CommandButton&>(control).Default();
        SendMessageW(window, BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
    void MouseDown(forms::Control& control, UINT message, WPARAM keys) const override {
        static_cast<forms::CommandButton&>(control).UserMouseDown(VbButton(message), VbShift(keys));
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::CommandButton>() {
    static const CommandButtonView view;
    return view;
}

}  // namespace tavrolin::win32
