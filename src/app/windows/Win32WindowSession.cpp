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

}  // namespace

std::unique_ptr<WindowSession> StartWindowSession(int&, char**) {
    // The program's windows at the system's DPI, not scaled up as a bitmap by the system.
    SetProcessDPIAware();
    try {
        return std::make_unique<Win32WindowSession>();
    } catch (const std::exception& error) {
        std::cerr << "tavrolin: " << error.what() << "; run `tavrolin generate` for the commands without a window\n";
        return nullptr;
    }
}

}  // namespace tavrolin
