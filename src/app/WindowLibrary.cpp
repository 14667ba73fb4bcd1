#include "app/WindowLibrary.h"

#include "app/WindowEntry.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/os/ClipboardOwnerCommand.h"
#include "platform/os/DisplayEnvironment.h"
#include "platform/os/ProgramFile.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace tavrolin {
namespace {

// The places the library may be, relative to the program's folder: where `cmake --install`
// puts it, then beside the program (the build folder, or a folder unpacked as it is).
std::vector<std::filesystem::path> Candidates(const std::filesystem::path& programFolder) {
    return {programFolder / TAVROLIN_WINDOW_LIBRARY_FROM_PROGRAM / TAVROLIN_WINDOW_LIBRARY,
            programFolder / TAVROLIN_WINDOW_LIBRARY};
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

int Refuse(const std::string& reason) {
    std::cerr << "tavrolin: " << OneLine(reason) << "; " << HeadlessHint << '\n';
    return 1;
}

}  // namespace

int RunInWindowLibrary(int argc, char** argv) {
    const bool helper = argc > 1 && std::strcmp(argv[1], ClipboardOwnerCommand) == 0;
    if (const std::string message = NoDisplayMessage(); !helper && !message.empty()) {
        std::cerr << message << '\n';
        return 1;
    }
    std::filesystem::path folder;
    try {
        folder = ProgramFolder();
    } catch (const VbError& error) {
        return Refuse("cannot find the window commands: " + ToUtf8(error.Description()));
    }
    for (const std::filesystem::path& candidate : Candidates(folder)) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(candidate, error);
        if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            return Refuse("cannot load the window commands: " + candidate.string() + ": " + error.message());
        if (!std::filesystem::exists(status)) continue;
        // Opening a FIFO or a device would wait or read what is not ours.
        if (!std::filesystem::is_regular_file(status))
            return Refuse("cannot load the window commands: " + candidate.string() + " is not a regular file");
        // Kept loaded to the end of the process: Qt and the windows live in it. RTLD_NOW: a library
        // that does not fit the Qt installed is refused here in one line, not halfway through a window.
        void* library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) return Refuse(std::string("cannot load the window commands: ") + ::dlerror());
        const auto entry = reinterpret_cast<WindowEntry>(::dlsym(library, WindowEntryName));
        if (!entry) return Refuse("cannot load the window commands: " + candidate.string() + " has no entry point");
        return entry(argc, argv);
    }
    return Refuse("the window commands are not installed (no " + Candidates(folder).front().lexically_normal().string() +
                  ")");
}

}  // namespace tavrolin
