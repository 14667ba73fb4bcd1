#pragma once

// The program's file writers by name, for the failure tests: run in a child process under the
// fault library (FaultDriver) or in the test itself against a failure made for real.
//   replace FILE TEXT                     ReplaceFileAtomically
//   profile FILE SECTION KEY VALUE        WritePrivateProfileStringA; prints 1 or 0
//   history FILE NAME                     loads the history file, remembers a record, saves it
//   module FILE TEXT [vanish]             opens a module file in the IDE host, inserts TEXT at
//                                         line 1 and saves it; with "vanish" the module's folder
//                                         is renamed away (to FOLDER.gone) before the save
// Raises what the writer raises; returns 2 for arguments it does not know.

#include "../history/FakeDialogInputs.h"
#include "core/PropertyRequest.h"
#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateProfile.h"
#include "base/PathText.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tavrolin::testing {

inline int RunFileWriter(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& command = args.at(0);
    if (command == "replace" && args.size() == 3) {
        ReplaceFileAtomically(PathFromUtf8(args[1]), args[2]);
        return 0;
    }
    if (command == "profile" && args.size() == 5) {
        out << (WritePrivateProfileStringA(args[2], args[3], args[4], args[1]) ? "1" : "0");
        return 0;
    }
    if (command == "history" && args.size() == 3) {
        HistoryStore store;
        store.Load(PathFromUtf8(args[1]));
        FakeDialogInputs inputs;
        inputs.request.Name = FromUtf8(args[2]);
        inputs.request.DataType = u"Long";
        inputs.request.Description = u"Remembered\r\nwhile the disk failed";
        store.Remember(inputs);
        store.Save(PathFromUtf8(args[1]));
        return 0;
    }
    if (command == "module" && (args.size() == 3 || (args.size() == 4 && args[3] == "vanish"))) {
        const std::filesystem::path path = PathFromUtf8(args[1]);
        vbhost::Host host;
        host.Open(path);
        host.SelectedComponent()->CodeModule()->InsertLines(1, FromUtf8(args[2]));
        if (args.size() == 4) {
            std::filesystem::path gone = path.parent_path();
            gone += ".gone";
            std::filesystem::rename(path.parent_path(), gone);
        }
        host.SaveSelectedComponent();
        return 0;
    }
    return 2;
}

}  // namespace tavrolin::testing
