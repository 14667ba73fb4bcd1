#include "app/Commands.h"

#include "addin/Addin.h"
#include "app/GuiApplication.h"
#include "platform/os/StartMode.h"
#include "platform/os/Utf8.h"
#include "platform/qt/QtWindowSystem.h"
#include "platform/qt/SystemClipboard.h"

#include <QApplication>

namespace tavrolin {

int RunStandalone(int argc, char** argv, const std::string& commandLine) {
    std::unique_ptr<QApplication> application;
    if (!StartGui(argc, argv, application)) return 1;
    qt::QtWindowSystem windows;
    qt::SystemClipboard clipboard;
    RecordProgramStart({vbSModeStandalone, FromUtf8(commandLine)});
    Main(windows, clipboard);
    return 0;
}

}  // namespace tavrolin
