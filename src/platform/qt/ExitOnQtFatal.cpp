/*
 * Turns a fatal Qt message into a report and an exit with status 1, giving as cause the first line
 * of the earliest warning seen since installation.
 */
#include "platform/qt/ExitOnQtFatal.h"

#include <QString>

#include <cstdlib>

namespace tavrolin::qt {
namespace {

// A message handler is a plain function: its state can only live here.
struct FatalState {
    void (*report)(const std::string&) = nullptr;
    std::string cause;
};

FatalState& State() {
    static FatalState state;
    return state;
}

void Handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    FatalState& state = State();
    // With no earlier warning, the fatal message itself becomes the cause.
    if (state.cause.empty() && type != QtDebugMsg && type != QtInfoMsg)
        state.cause = message.section(QLatin1Char('\n'), 0, 0).toStdString();
    if (type != QtFatalMsg) return;
    if (state.report) state.report(state.cause);
    // Qt aborts once a handler returns from a fatal message, so this must not return.
    std::_Exit(1);
}

}  // namespace

QtMessageHandler ExitOnQtFatal(void (*report)(const std::string& cause)) {
    State() = {report, {}};
    return qInstallMessageHandler(Handler);
}

}  // namespace tavrolin::qt
