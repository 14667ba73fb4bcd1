#pragma once

#include "platform/os/LockWait.h"
#include "platform/qt/LockWaitDialog.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/SystemClipboard.h"

#include <QApplication>

#include <memory>

namespace tavrolin::qt {

// What a command that shows the dialog needs: the QApplication, real windows for the form
// models and the system clipboard; a file lock this thread waits for is shown in a window. The
// application is destroyed last.
struct QtSession {
    std::unique_ptr<QApplication> App;
    QtWindowSystem Windows;
    SystemClipboard Clipboard;
    LockWaitDialog LockWait;
    LockWaitScope LockWaitShown{LockWait};
};

// Starts the session (App stays null when a QApplication runs already); null when there is no display, after one line on standard error naming
// `tavrolin generate` (the caller exits with status 1). argc must outlive the session.
std::unique_ptr<QtSession> StartQtSession(int& argc, char** argv);

}  // namespace tavrolin::qt
