#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace tavrolin::win32 {

// Runs a user action on the control's model and shows the model's state again (the window's own).
using UserAction = std::function<void(forms::Control& control, const std::function<void()>& action)>;

// Who handles a key pressed on a control.
enum class KeyUse {
    Window,   // the form's keys (Tab, Enter, Esc) as the window routes them
    Done,     // the view has handed it to the model
    Control,  // the system's control, as it does itself (an open drop-down list)
};

// How one kind of control is shown in a form's window: its system control, the model's
// properties of that kind on it, its notifications back into the model, and the keys and mouse
// presses that it hands to the model itself. Enabled and Visible are shown alike for every kind.
// Each kind has its view in a file of its own (LabelView.cpp, ...); ViewOf picks it.
class ControlView {
public:
    virtual ~ControlView() = default;

    // The control's window, a child of `parent` at `rect` (pixels in the parent's client area,
    // as WindowRect gives them).
    virtual HWND Create(const forms::Control& control, HWND parent, const RECT& rect, int id) const = 0;
    // The window's rectangle for the control's own: the same, but where the window holds more.
    virtual RECT WindowRect(const RECT& rect) const { return rect; }
    // After the font is set, at the control's rectangle: what the font decides (a combo box's
    // height).
    virtual void Fit(HWND, const RECT&) const {}
    // The caption; a box without one shows nothing of it.
    virtual void ShowCaption(const forms::Control&, HWND) const {}
    // A property of the kind's own (text, list, value, role).
    virtual void Show(const forms::Control&, HWND, forms::Property) const {}
    // A WM_COMMAND notification of the control: the user typed, picked or clicked.
    virtual void Command(forms::Control&, HWND, WORD, const UserAction&) const {}
    // What a user action on the control may have changed, shown again after it.
    virtual forms::Property Echo() const { return forms::Property::Value; }

    // The windows whose keys, mouse presses and focus are the control's.
    virtual std::vector<HWND> InputWindows(HWND window) const { return {window}; }
    // Whether other controls lie inside it; it is kept below them.
    virtual bool HoldsControls() const { return false; }

    // A key pressed on the control, before the window's own handling of it.
    virtual KeyUse Key(forms::Control&, HWND, WPARAM) const { return KeyUse::Window; }
    // A mouse button pressed on the control; the control handles the press as well.
    virtual void MouseDown(forms::Control&, UINT, WPARAM) const {}
};

// The view of the control's kind.
const ControlView& ViewOf(const forms::Control& control);

// Shows the model's current value of one property of the control on its window.
void ShowProperty(const forms::Control& control, HWND window, forms::Property property);

// Shows every property of the control.
void ShowControl(const forms::Control& control, HWND window);

// A child control of a system class.
HWND CreateChild(const wchar_t* className, DWORD style, HWND parent, const RECT& rect, int id, DWORD exStyle = 0);

// Whether the key is held, as the thread's keyboard state has it.
inline bool KeyHeld(int key) { return GetKeyState(key) < 0; }

}  // namespace tavrolin::win32
