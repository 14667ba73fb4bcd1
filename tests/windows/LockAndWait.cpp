// Another Tavrolin holding a file's lock: takes it, says so, and waits to be ended.
//   LockAndWait FILE READY_MARK
#include "platform/os/FileLock.h"
#include "platform/os/ProgramStart.h"

#include "base/PathText.h"

#include <chrono>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    const auto args = tavrolin::CommandLineArguments(argc, argv);
    if (args.size() != 3) return 2;
    const tavrolin::FileLock lock{tavrolin::PathFromUtf8(args[1])};
    if (!lock.Held()) return 3;
    std::ofstream(tavrolin::PathFromUtf8(args[2])) << "ready\n";
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 1;
}
