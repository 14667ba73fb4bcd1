#pragma once

#include <memory>

namespace tavrolin {

class Clipboard;

namespace forms {
class WindowSystem;
}

// What a window command needs from the system's window library: real windows for the form
// models, the system clipboard, and the message loop while a form is shown.
class WindowSession {
public:
    virtual ~WindowSession() = default;
    virtual forms::WindowSystem& Windows() = 0;
    virtual Clipboard& SystemClipboard() = 0;
    virtual bool AnyFormShown() const = 0;
    // Runs the system's message loop until no form is shown any more.
    virtual void RunWhileFormsShown() = 0;
};

// The session of this system's windows (Qt on Linux, native windows on Windows); null when there
// are no windows to be had, after one line on standard error (the caller exits with status 1).
// argc must outlive the session.
std::unique_ptr<WindowSession> StartWindowSession(int& argc, char** argv);

}  // namespace tavrolin
