#include "app/WindowSession.h"

#include "platform/win32/SystemClipboard.h"
#include "platform/win32/Win32WindowSystem.h"

#include <windows.h>

#include <exception>
#include <iostream>

namespace tavrolin {
namespace {

// Native windows on their own: the forms are owned by the window system's hidden window.
class Win32WindowSession : public WindowSession {
public:
    forms::WindowSystem& Windows() override { return windows_; }
    Clipboard& SystemClipboard() override { return clipboard_; }
    bool AnyFormShown() const override { return !windows_.ShownForms().empty(); }
    void RunWhileFormsShown() override { windows_.RunWhileFormsShown(); }

private:
    win32::Win32WindowSystem windows_;
    win32::SystemClipboard clipboard_;
};

// The program's windows at the DPI of their monitor, laid out again when moved to a monitor of
// another (WM_DPICHANGED), not scaled as a bitmap by the system; at the system's DPI where
// Windows has no per-monitor awareness (before Windows 10, version 1703).
void BecomeDpiAware() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto set = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));  // ..._PER_MONITOR_AWARE_V2
    if (!set || !set(perMonitorV2)) SetProcessDPIAware();
}

}  // namespace

std::unique_ptr<WindowSession> StartWindowSession(int&, char**) {
    BecomeDpiAware();
    try {
        return std::make_unique<Win32WindowSession>();
    } catch (const std::exception& error) {
        std::cerr << "tavrolin: " << error.what() << "; run `tavrolin generate` for the commands without a window\n";
        return nullptr;
    }
}

}  // namespace tavrolin
