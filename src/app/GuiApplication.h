#pragma once

#include <memory>

class QApplication;

namespace tavrolin {

// Makes sure a QApplication runs: the one already running (a test that drives a command
// in-process), else a new one that `owned` keeps. False, after one line on standard error, when
// there is no display to open.
bool StartGui(int& argc, char** argv, std::unique_ptr<QApplication>& owned);

}  // namespace tavrolin
