#include "platform/qt/Application.h"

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

// What Qt said while it opened the display; the first warning names the cause.
std::string& StartupReason() {
    static std::string reason;
    return reason;
}

void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (StartupReason().empty() && type != QtDebugMsg && type != QtInfoMsg)
        StartupReason() = message.section(QLatin1Char('\n'), 0, 0).toStdString();
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "tavrolin: cannot open the display (%s); %s\n", StartupReason().c_str(), HeadlessHint);
        std::fflush(stderr);
        std::_Exit(1);
    }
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
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    QApplication::setApplicationName(QStringLiteral("Tavrolin"));
    return app;
}

}  // namespace tavrolin::qt
