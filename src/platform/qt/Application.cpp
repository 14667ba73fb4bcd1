#include "platform/qt/Application.h"

#include "platform/qt/ExitOnQtFatal.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrolin::qt {
namespace {

constexpr const char* HeadlessHint = "use `tavrolin generate` to write properties without a window";

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void ReportNoDisplay(const std::string& cause) {
    std::fprintf(stderr, "tavrolin: cannot open the display (%s); %s\n", cause.c_str(), HeadlessHint);
    std::fflush(stderr);
}

}  // namespace

std::string NoDisplayMessage() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return {};
    return std::string("tavrolin: no display to show the dialog on (DISPLAY and WAYLAND_DISPLAY are not set); ") +
           HeadlessHint;
}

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
