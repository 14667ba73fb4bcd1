// Runs one of the program's file writers from the command line, so that the failure-injection
// tests can run it in a child process under the fault library or a file size limit.
//   replace FILE TEXT                     ReplaceFileAtomically
//   profile FILE SECTION KEY VALUE        WritePrivateProfileStringA; prints 1 or 0
//   history FILE NAME                     loads the history file, remembers a record, saves it
//   module FILE TEXT [vanish]             opens a module file in the IDE host, inserts TEXT at
//                                         line 1 and saves it; with "vanish" the module's folder
//                                         is renamed away (to FOLDER.gone) before the save
// A raised error is printed as "NUMBER: DESCRIPTION" on standard error, with exit status 1.

#include "../history/FakeDialogInputs.h"
#include "core/PropertyRequest.h"
#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateProfile.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"

#include <filesystem>

#include <iostream>
#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::string>& args) {
    using namespace tavrolin;
    const std::string& command = args.at(0);
    if (command == "replace" && args.size() == 3) {
        ReplaceFileAtomically(args[1], args[2]);
        return 0;
    }
    if (command == "profile" && args.size() == 5) {
        std::cout << (WritePrivateProfileStringA(args[2], args[3], args[4], args[1]) ? "1" : "0");
        return 0;
    }
    if (command == "history" && args.size() == 3) {
        HistoryStore store;
        store.Load(args[1]);
        testing::FakeDialogInputs inputs;
        inputs.request.Name = FromUtf8(args[2]);
        inputs.request.DataType = u"Long";
        inputs.request.Description = u"Remembered\r\nwhile the disk failed";
        store.Remember(inputs);
        store.Save(args[1]);
        return 0;
    }
    if (command == "module" && (args.size() == 3 || (args.size() == 4 && args[3] == "vanish"))) {
        const std::filesystem::path path = args[1];
        vbhost::Host host;
        host.Open(path);
        host.SelectedComponent()->CodeModule()->InsertLines(1, FromUtf8(args[2]));
        if (args.size() == 4) std::filesystem::rename(path.parent_path(), path.parent_path().string() + ".gone");
        host.SaveSelectedComponent();
        return 0;
    }
    std::cerr << "usage: tavrolin_fault_driver replace|profile|history|module ARGS...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const tavrolin::VbError& error) {
        std::cerr << error.Number() << ": " << tavrolin::ToUtf8(error.Description()) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "unexpected: " << error.what() << "\n";
        return 3;
    }
}
