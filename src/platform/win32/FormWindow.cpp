#include "platform/win32/FormWindow.h"

#include "platform/forms/Frame.h"  // a control's container
#include "platform/win32/ControlView.h"
#include "platform/win32/ModuleInstance.h"
#include "platform/win32/WideText.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavrolin::win32 {
namespace {

using forms::Control;
using forms::Property;

constexpr wchar_t FormClass[] = L"Tavrolin.Form";
constexpr wchar_t InputProperty[] = L"Tavrolin.FormWindow";
// A fixed dialog frame with a close button only.
constexpr DWORD FormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD FormExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int FirstControlId = 100;

void RegisterFormClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = ModuleInstance();
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        windowClass.lpszClassName = FormClass;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) throw std::runtime_error("cannot register the dialog's window class");
}

// Alt and a letter or digit, as WM_SYSCHAR gives it: an access key, folded to upper case.
char16_t AccessChar(WPARAM character) {
    if (character >= L'a' && character <= L'z') return static_cast<char16_t>(character - L'a' + L'A');
    if ((character >= L'A' && character <= L'Z') || (character >= L'0' && character <= L'9'))
        return static_cast<char16_t>(character);
    return 0;
}

// The characters of the keys the form takes (Tab, Enter, Ctrl+Enter, Esc), which the controls
// would type or beep at.
bool FormKeyChar(WPARAM character) { return character == L'\t' || character == L'\r' || character == L'\n' || character == 0x1B; }

}  // namespace

FormWindow::FormWindow(forms::Form& form, HWND owner, TwipScale scale) : form_(&form) {
    RegisterFormClass(&FormProcedure);
    RECT frame{0, 0, scale.X(form.Design().ClientWidth), scale.Y(form.Design().ClientHeight)};
    AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExStyle);
    window_ = CreateWindowExW(FormExStyle, FormClass, Wide(form.Caption()), FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, ModuleInstance(),
                              this);
    if (!window_) throw std::runtime_error("cannot create the dialog's window");
    font_ = std::make_unique<DialogFont>(scale.DpiY);
    Build(scale);
    observer_ = form.AddObserver([this](Control* control, Property property) { OnModelChange(control, property); });
}

FormWindow::~FormWindow() {
    Detach();
    if (window_) DestroyWindow(window_);
}

void FormWindow::Build(const TwipScale& scale) {
    // In tab order, so that each label is made just before the box it names; the frames are
    // then put below the controls they hold.
    std::vector<Control*> ordered = form_->Controls();
    std::ranges::stable_sort(ordered, {}, &Control::TabIndex);
    int id = FirstControlId;
    for (Control* control : ordered) {
        const ControlView& view = ViewOf(*control);
        const RECT rect = PixelRect(*control, scale);
        HWND child = view.Create(*control, window_, view.WindowRect(rect), id++);
        if (!child) throw std::runtime_error("cannot create a control of the dialog");
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_->Handle()), FALSE);
        view.Fit(child, rect);
        windows_[control] = child;
        for (HWND input : view.InputWindows(child)) {
            SetPropW(input, InputProperty, this);
            const auto previous = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(input, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InputProcedure)));
            inputs_[input] = {control, previous};
        }
        ShowControl(*control, child);
    }
    for (Control* control : ordered)
        if (ViewOf(*control).HoldsControls())
            SetWindowPos(windows_.at(control), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

RECT FormWindow::PixelRect(const Control& control, const TwipScale& scale) const {
    RECT rect = scale.Rect(control.Rect());
    if (const Control* container = control.Container()) {
        const RECT outer = scale.Rect(container->Rect());
        OffsetRect(&rect, outer.left, outer.top);
    }
    return rect;
}

void FormWindow::Rescale(const TwipScale& scale, const RECT& frame) {
    auto font = std::make_unique<DialogFont>(scale.DpiY);
    for (const auto& [control, child] : windows_) {
        const ControlView& view = ViewOf(*control);
        const RECT rect = PixelRect(*control, scale);
        const RECT placed = view.WindowRect(rect);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), FALSE);
        SetWindowPos(child, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        view.Fit(child, rect);
    }
    // The old font goes once no control uses it.
    font_ = std::move(font);
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

HWND FormWindow::WindowOf(const Control& control) const {
    const auto found = windows_.find(&control);
    return found == windows_.end() ? nullptr : found->second;
}

void FormWindow::Present() {
    RECT frame{};
    GetWindowRect(window_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HWND owner = GetWindow(window_, GW_OWNER);
    GetMonitorInfoW(MonitorFromWindow(owner ? owner : window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window_, HWND_TOP, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE);
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    ShowFocus();
}

void FormWindow::Detach() {
    if (!form_) return;
    form_->RemoveObserver(observer_);
    form_ = nullptr;
}

template <class Action>
void FormWindow::User(Control& control, Action action) {
    if (!form_ || applying_) return;
    action();
    if (!form_) return;
    HWND child = WindowOf(control);
    if (!child) return;
    const bool was = std::exchange(applying_, true);
    ShowProperty(control, child, ViewOf(control).Echo());
    applying_ = was;
}

void FormWindow::OnModelChange(Control* control, Property property) {
    if (!form_) return;
    const bool was = std::exchange(applying_, true);
    if (!control) {
        if (property == Property::Caption) SetWindowTextW(window_, Wide(form_->Caption()));
    } else if (property == Property::Focus) {
        ShowFocus();
    } else if (HWND child = WindowOf(*control)) {
        ShowProperty(*control, child, property);
    }
    applying_ = was;
}

void FormWindow::ShowFocus() {
    if (!form_) return;
    const bool was = std::exchange(applying_, true);
    const Control* active = form_->ActiveControl();
    HWND target = active ? WindowOf(*active) : nullptr;
    SetFocus(target ? target : window_);
    applying_ = was;
}

// Tab, Enter and Esc as the form has them; true when the key was taken.
bool FormWindow::FormKey(Control* control, HWND window, WPARAM key) {
    if (control) {
        switch (ViewOf(*control).Key(*control, window, key)) {
        case KeyUse::Done: return true;
        case KeyUse::Control: return false;
        case KeyUse::Window: break;
        }
    }
    if (!form_) return true;
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool alt = KeyHeld(VK_MENU);
    switch (key) {
    case VK_TAB:
        if (ctrl || alt) return false;
        if (Control* to = form_->NextTabStop(form_->ActiveControl(), KeyHeld(VK_SHIFT))) form_->UserFocus(*to);
        return true;
    case VK_RETURN:
        if (alt) return false;
        form_->UserPressDefault();
        return true;
    case VK_ESCAPE:
        if (ctrl || alt || KeyHeld(VK_SHIFT)) return false;
        form_->UserPressCancel();
        return true;
    default: return false;
    }
}

LRESULT CALLBACK FormWindow::FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || self->window_ != window) return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->OnFormMessage(message, wParam, lParam);
}

LRESULT FormWindow::OnFormMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const auto child = reinterpret_cast<HWND>(lParam);
        const auto found = inputs_.find(child);
        if (!form_ || !child || found == inputs_.end()) break;
        Control& control = *found->second.Control;
        ViewOf(control).Command(control, child, HIWORD(wParam),
                                [this](Control& target, const std::function<void()>& action) { User(target, action); });
        return 0;
    }
    case WM_DPICHANGED:
        Rescale({static_cast<double>(LOWORD(wParam)), static_cast<double>(HIWORD(wParam))},
                *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SETFOCUS:
        // Reactivating the window only restores the focus: the model's control keeps it.
        ShowFocus();
        return 0;
    case WM_KEYDOWN:
        if (FormKey(nullptr, window_, wParam)) return 0;
        break;
    case WM_SYSCHAR:
        if (const char16_t key = AccessChar(wParam); key && form_ && form_->UserAccessKey(key)) return 0;
        break;
    case WM_CLOSE:
        // The model unloads the form; its window system then takes the window away.
        if (form_) {
            form_->UserClose();
            return 0;
        }
        break;
    default: break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::InputProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<FormWindow*>(GetPropW(window, InputProperty));
    const auto found = self ? self->inputs_.find(window) : decltype(self->inputs_.end()){};
    if (!self || found == self->inputs_.end()) return DefWindowProcW(window, message, wParam, lParam);
    const Input input = found->second;
    if (message == WM_NCDESTROY) {
        RemovePropW(window, InputProperty);
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(input.Previous));
        self->inputs_.erase(found);
        return CallWindowProcW(input.Previous, window, message, wParam, lParam);
    }
    return self->OnInputMessage(window, input, message, wParam, lParam);
}

LRESULT FormWindow::OnInputMessage(HWND window, const Input& input, UINT message, WPARAM wParam, LPARAM lParam) {
    Control& control = *input.Control;
    switch (message) {
    case WM_GETDLGCODE:
        // A dialog manager that runs our window gives us every key.
        return CallWindowProcW(input.Previous, window, message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (form_ && FormKey(&control, window, wParam)) return 0;
        break;
    case WM_CHAR:
        if (FormKeyChar(wParam)) return 0;
        break;
    case WM_SYSCHAR:
        if (const char16_t key = AccessChar(wParam); key && form_ && form_->UserAccessKey(key)) return 0;
        break;
    case WM_SETFOCUS: {
        const LRESULT result = CallWindowProcW(input.Previous, window, message, wParam, lParam);
        if (form_ && !applying_) {
            form_->UserFocus(control);
            if (form_ && form_->ActiveControl() != &control) ShowFocus();
        }
        return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (form_ && control.Enabled()) ViewOf(control).MouseDown(control, message, wParam);
        break;
    default: break;
    }
    return CallWindowProcW(input.Previous, window, message, wParam, lParam);
}

}  // namespace tavrolin::win32
