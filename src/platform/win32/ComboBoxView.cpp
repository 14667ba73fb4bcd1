#include "platform/forms/ComboBox.h"
#include "platform/win32/ControlViews.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <string>

namespace tavrolin::win32 {
namespace {

constexpr int VisibleItems = 8;

// An editable combo box. The model keeps the list in order, so the control does not sort it;
// its edit field takes the focus and the keys.
class ComboBoxView : public ControlView {
public:
    HWND Create(const forms::Control&, HWND parent, const RECT& rect, int id) const override {
        return CreateChild(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, parent, rect, id);
    }
    // The window holds the open list below the box.
    RECT WindowRect(const RECT& rect) const override {
        RECT dropped = rect;
        dropped.bottom = rect.top + (rect.bottom - rect.top) * (VisibleItems + 1);
        return dropped;
    }
    // The closed box as high as its rectangle. The selection field's height decides it, with a
    // frame around that each system draws its own way (and some count into the field's height
    // as they report it): the height asked for is corrected by what is left over until it fits.
    void Fit(HWND window, const RECT& rect) const override {
        const LONG wanted = rect.bottom - rect.top;
        LRESULT field = SendMessageW(window, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
        for (int attempt = 0; attempt < 4 && field != CB_ERR; ++attempt) {
            RECT shown{};
            GetWindowRect(window, &shown);
            const LONG error = (shown.bottom - shown.top) - wanted;
            if (error == 0 || field - error <= 0) return;
            field -= error;
            SendMessageW(window, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        }
    }
    void Show(const forms::Control& control, HWND window, forms::Property property) const override {
        const auto& box = static_cast<const forms::ComboBox&>(control);
        if (property == forms::Property::Text) {
            if (WindowText(window) != box.Text()) SetWindowTextW(window, Wide(box.Text()));
        } else if (property == forms::Property::List) {
            SendMessageW(window, WM_SETREDRAW, FALSE, 0);
            SendMessageW(window, CB_RESETCONTENT, 0, 0);
            const std::int32_t count = box.ListCount();
            SendMessageW(window, CB_INITSTORAGE, static_cast<WPARAM>(count), static_cast<LPARAM>(count) * 32);
            std::u16string item;
            for (std::int32_t i = 0; i < count; ++i) {
                item = box.ItemView(i);
                SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item)));
            }
            SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(box.ListIndex()), 0);
            SetWindowTextW(window, Wide(box.Text()));
            SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(window, nullptr, TRUE);
        }
    }
    void Command(forms::Control& control, HWND window, WORD code, const UserAction& user) const override {
        auto& box = static_cast<forms::ComboBox&>(control);
        if (code == CBN_EDITCHANGE) {
            user(box, [&] { box.UserSetText(WindowText(window)); });
        } else if (code == CBN_SELCHANGE) {
            const auto index = static_cast<std::int32_t>(SendMessageW(window, CB_GETCURSEL, 0, 0));
            if (index >= 0) user(box, [&] { box.UserPick(index); });
        }
    }
    forms::Property Echo() const override { return forms::Property::Text; }
    std::vector<HWND> InputWindows(HWND window) const override {
        std::vector<HWND> windows{window};
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(window, &info) && info.hwndItem) windows.push_back(info.hwndItem);
        return windows;
    }
    // Enter and Esc close an open list, as the control does; they reach the form otherwise.
    KeyUse Key(forms::Control&, HWND window, WPARAM key) const override {
        if ((key == VK_RETURN || key == VK_ESCAPE) && SendMessageW(Box(window), CB_GETDROPPEDSTATE, 0, 0))
            return KeyUse::Control;
        return KeyUse::Window;
    }

private:
    // The combo box of its edit field, or itself.
    static HWND Box(HWND window) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        return lstrcmpiW(name, L"Edit") == 0 ? GetParent(window) : window;
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::ComboBox>() {
    static const ComboBoxView view;
    return view;
}

}  // namespace tavrolin::win32
