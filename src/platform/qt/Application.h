#pragma once

#include <memory>

class QApplication;

namespace tavrolin::qt {

// The program's QApplication. When no display is configured, or the configured one cannot be
// opened, prints one line naming `tavrolin generate` to standard error and returns null (the
// caller exits with status 1); it never aborts.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace tavrolin::qt
