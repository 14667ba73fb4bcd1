#pragma once

#include <memory>
#include <string>

class QApplication;

namespace tavrolin::qt {

// The one line a command that needs a window prints when no display is configured (no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM); empty when there may be one.
std::string NoDisplayMessage();

// The program's QApplication. When no display is configured, or the configured one cannot be
// opened, prints one line naming `tavrolin generate` to standard error and returns null (the
// caller exits with status 1); it never aborts.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace tavrolin::qt
