#include "app/Commands.h"

#include "addin/Addin.h"
#include "platform/os/StartMode.h"
#include "base/Utf8.h"
#include "platform/qt/QtSession.h"

namespace tavrolin {

int RunStandalone(int argc, char** argv, const std::string& commandLine) {
    const std::unique_ptr<qt::QtSession> session = qt::StartQtSession(argc, argv);
    if (!session) return 1;
    RecordProgramStart({vbSModeStandalone, FromUtf8(commandLine)});
    Main(session->Windows, session->Clipboard);
    return 0;
}

}  // namespace tavrolin
