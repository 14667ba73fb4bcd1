#include "platform/win32/Win32WindowSystem.h"

#include "platform/forms/Form.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModuleInstance.h"

#include <algorithm>
#include <stdexcept>

namespace tavrolin::win32 {
namespace {

constexpr wchar_t OwnerClass[] = L"Tavrolin.Owner";
constexpr UINT TakeAwayUnloaded = WM_APP + 1;

}  // namespace

Win32WindowSystem::Win32WindowSystem(HWND owner) {
    SetOwner(owner);
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &OwnerProcedure;
        windowClass.hInstance = ModuleInstance();
        windowClass.lpszClassName = OwnerClass;
        return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (registered)
        hiddenOwner_ = CreateWindowExW(WS_EX_TOOLWINDOW, OwnerClass, L"Tavrolin", WS_POPUP, 0, 0, 0, 0, nullptr,
                                       nullptr, ModuleInstance(), this);
    if (!hiddenOwner_) throw std::runtime_error("cannot create the dialog's owner window");
}

Win32WindowSystem::~Win32WindowSystem() {
    unloaded_.clear();
    windows_.clear();
    DestroyWindow(hiddenOwner_);
}

LRESULT CALLBACK Win32WindowSystem::OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    if (message == TakeAwayUnloaded) {
        if (auto* self = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            self->unloaded_.clear();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32WindowSystem::SetOwner(HWND owner) { owner_ = owner && IsWindow(owner) ? owner : nullptr; }

void Win32WindowSystem::ShowForm(forms::Form& form, bool modal) {
    std::unique_ptr<FormWindow>& window = windows_[&form];
    if (!window) {
        window = std::make_unique<FormWindow>(form, Owner(), MonitorTwipScale(owner_));
        shownOrder_.push_back(&form);
    }
    window->Present();
    if (modal) RunModal(form);
}

void Win32WindowSystem::UnloadForm(forms::Form& form) {
    std::erase(shownOrder_, &form);
    const auto found = windows_.find(&form);
    if (found == windows_.end()) return;
    std::unique_ptr<FormWindow> window = std::move(found->second);
    windows_.erase(found);
    window->Detach();
    // Activate the owner before the window goes, so that the focus does not go to another program.
    if (GetActiveWindow() == window->Handle() && owner_) SetActiveWindow(owner_);
    ShowWindow(window->Handle(), SW_HIDE);
    // The unload may come from inside one of the window's own messages.
    unloaded_.push_back(std::move(window));
    PostMessageW(hiddenOwner_, TakeAwayUnloaded, 0, 0);
}

void Win32WindowSystem::BringToFront(forms::Form& form) {
    if (FormWindow* window = WindowOf(form)) {
        ShowWindow(window->Handle(), SW_SHOW);
        SetForegroundWindow(window->Handle());
    }
}

forms::VbMsgBoxResult Win32WindowSystem::MsgBox(const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                                const std::u16string& title) {
    const FormWindow* shown = shownOrder_.empty() ? nullptr : WindowOf(*shownOrder_.back());
    return ShowMessageBox(shown ? shown->Handle() : owner_, prompt, style, title);
}

FormWindow* Win32WindowSystem::WindowOf(const forms::Form& form) const {
    const auto found = windows_.find(&form);
    return found == windows_.end() ? nullptr : found->second.get();
}

void Win32WindowSystem::RunWhileFormsShown() {
    RunMessagesUntil([this] { return shownOrder_.empty(); });
}

void Win32WindowSystem::RunMessagesUntil(const std::function<bool()>& done) {
    MSG message{};
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (got < 0) return;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32WindowSystem::RunModal(const forms::Form& form) {
    if (!form.Loaded() || !WindowOf(form)) return;
    // The owner and the other forms wait while the modal form is shown.
    std::vector<HWND> disabled;
    auto disable = [&disabled](HWND window) {
        if (window && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    };
    disable(owner_);
    for (const auto& [other, window] : windows_)
        if (other != &form) disable(window->Handle());
    RunMessagesUntil([&] { return !form.Loaded() || !WindowOf(form); });
    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (owner_ && IsWindow(owner_)) SetActiveWindow(owner_);
}

}  // namespace tavrolin::win32
