#include "platform/qt/QtSession.h"

#include "platform/qt/Application.h"

namespace tavrolin::qt {

std::unique_ptr<QtSession> StartQtSession(int& argc, char** argv) {
    // A test that drives a command in-process runs its own application already.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return std::make_unique<QtSession>();
    std::unique_ptr<QApplication> app = StartApplication(argc, argv);
    if (!app) return nullptr;
    auto session = std::make_unique<QtSession>();
    session->App = std::move(app);
    return session;
}

}  // namespace tavrolin::qt
