// Another Tavrolin holding a file's lock: takes it, says so, and waits to be ended.
//   LockAndWait FILE READY_MARK
#include "platform/os/FileLock.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const tavrolin::FileLock lock{std::filesystem::path(argv[1])};
    if (!lock.Held()) return 3;
    std::ofstream(argv[2]) << "ready\n";
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 1;
}
