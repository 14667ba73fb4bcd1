#include "platform/forms/CheckBox.h"
#include "platform/win32/CaptionedView.h"
#include "platform/win32/ControlViews.h"

namespace tavrolin::win32 {
namespace {

// A three-state check box that never changes its own state: the model decides.
class CheckBoxView : public ClickableView<forms::CheckBox> {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"BUTTON", WS_TABSTOP | BS_3STATE, parent, rect, id);
    }
    void Show(const forms::Control& control, HWND window, forms::Property property) const override {
        if (property != forms::Property::Value) return;
        static constexpr WPARAM States[] = {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE};
        SendMessageW(window, BM_SETCHECK, States[static_cast<const forms::CheckBox&>(control).Value()], 0);
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::CheckBox>() {
    static const CheckBoxView view;
    return view;
}

}  // namespace tavrolin::win32
