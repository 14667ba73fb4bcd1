#include "app/Commands.h"

#include "addin/Addin.h"
#include "app/WindowSession.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/StartMode.h"
#include "base/Utf8.h"

#include <iostream>

namespace tavrolin {

int RunStandalone(int argc, char** argv, const std::string& commandLine) {
    const std::unique_ptr<WindowSession> session = StartWindowSession(argc, argv);
    if (!session) return 1;
    // The registration itself says nothing; an add-in list that cannot be used is told here.
    if (const auto problem = ProfileFileProblem(kAddInListFile))
        std::cerr << "tavrolin: the add-in is not registered: " << ToUtf8(*problem) << '\n';
    Main(std::make_shared<AddinModule>(session->Windows(), session->SystemClipboard(),
                                       ProgramStart{vbSModeStandalone, FromUtf8(commandLine)}));
    return 0;
}

}  // namespace tavrolin
