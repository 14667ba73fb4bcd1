// A save held open halfway: writes to its temporary file, says so, and waits to be stopped.
//   SaveAndWait FILE READY_MARK
#include "platform/os/Files.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    tavrolin::AtomicFileWriter writer{std::filesystem::path(argv[1])};
    writer.Write("never committed\r\n");
    std::ofstream(argv[2]) << "ready\n";
    std::this_thread::sleep_for(std::chrono::seconds(60));
    return 1;
}
