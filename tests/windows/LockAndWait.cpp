// Another Tavrolin taking a file's lock.
//   LockAndWait FILE READY_MARK   takes it, makes the mark, and waits to be ended
//   LockAndWait FILE --try        takes it (also of a missing file) and ends: 0 when it did, 4
//                                 when the wait gave up
#include "platform/os/FileLock.h"
#include "platform/os/ProgramStart.h"

#include "base/PathText.h"
#include "base/VbError.h"

#include <chrono>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    const auto args = tavrolin::CommandLineArguments(argc, argv);
    if (args.size() != 3) return 2;
    try {
        const bool once = args[2] == "--try";
        const tavrolin::FileLock lock{tavrolin::PathFromUtf8(args[1]),
                                      once ? tavrolin::LockMissing::Create : tavrolin::LockMissing::Skip};
        if (!lock.Held()) return 3;
        if (once) return 0;
        std::ofstream(tavrolin::PathFromUtf8(args[2])) << "ready\n";
        std::this_thread::sleep_for(std::chrono::seconds(60));
    } catch (const tavrolin::VbError&) {
        return 4;
    }
    return 1;
}
