#pragma once

#include "platform/forms/Form.h"
#include "platform/win32/DialogFont.h"
#include "platform/win32/Twips.h"

#include <windows.h>

#include <cstddef>
#include <map>
#include <memory>

namespace tavrolin::win32 {

// The window of a loaded form model: a fixed dialog window with a system control at each
// control's twip rectangle, in the system's dialog font. User actions go to the model's User*
// entry points (which raise the VB events); model changes come back through its observer and
// are shown on the controls. Moved to a monitor of another DPI (WM_DPICHANGED), it is laid out
// again at that DPI, in the rectangle the system suggests. Keys that VB gives the form (Tab, access keys, Enter, Esc, arrows in
// an option group) are taken in each control's window procedure and routed through the model,
// whoever runs the message loop, so the controls' own handling of them never runs besides it.
class FormWindow {
public:
    // `owner`: the window that owns it (no taskbar button, above the owner), or null.
    FormWindow(forms::Form& form, HWND owner, TwipScale scale);
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return window_; }
    // The window of the control, or null.
    HWND WindowOf(const forms::Control& control) const;

    // Shows the window centred on the work area of its monitor, the focus on the model's
    // active control.
    void Present();
    // The form was unloaded: stop showing it and forwarding to it.
    void Detach();

private:
    struct Input {
        forms::Control* Control = nullptr;
        WNDPROC Previous = nullptr;
    };

    static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK InputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnInputMessage(HWND window, const Input& input, UINT message, WPARAM wParam, LPARAM lParam);

    void Build(const TwipScale& scale);
    // The window and its controls laid out again at another DPI, the window at `frame`.
    void Rescale(const TwipScale& scale, const RECT& frame);
    // The control's rectangle in the window's client area, at `scale`.
    RECT PixelRect(const forms::Control& control, const TwipScale& scale) const;
    void OnModelChange(forms::Control* control, forms::Property property);
    void ShowFocus();
    bool FormKey(forms::Control* control, HWND window, WPARAM key);
    template <class Action>
    void User(forms::Control& control, Action action);

    forms::Form* form_;
    HWND window_ = nullptr;
    std::unique_ptr<DialogFont> font_;
    std::size_t observer_ = 0;
    std::map<const forms::Control*, HWND> windows_;
    std::map<HWND, Input> inputs_;
    bool applying_ = false;
};

}  // namespace tavrolin::win32
