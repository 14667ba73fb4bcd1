#include "platform/qt/Application.h"

#include "platform/os/DisplayEnvironment.h"
#include "platform/qt/ExitOnQtFatal.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <string>

namespace tavrolin::qt {
namespace {

void ReportNoDisplay(const std::string& cause) {
    std::fprintf(stderr, "tavrolin: cannot open the display (%s); %s\n", cause.c_str(), HeadlessHint);
    std::fflush(stderr);
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
    if (const std::string message = NoDisplayMessage(); !message.empty()) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return nullptr;
    }
    // Qt ends the process through qFatal when the platform cannot start; say why in one line.
    const QtMessageHandler previous = ExitOnQtFatal(ReportNoDisplay);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    return app;
}

}  // namespace tavrolin::qt
