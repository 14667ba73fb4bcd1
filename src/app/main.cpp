#include "app/Commands.h"
#include "app/Version.h"
#include "app/WindowLibrary.h"
#include "platform/os/ProgramStart.h"

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// The commands without a window run here; every other command line is a window command, run
// by the window library (WindowEntry.h).
int Run(int argc, char** argv) {
    const std::vector<std::string> arguments = tavrolin::CommandLineArguments(argc, argv);
    if (arguments.size() > 1) {
        const std::string& command = arguments[1];
        if (command == "--help" || command == "-h") {
            std::cout << tavrolin::UsageText();
            return 0;
        }
        if (command == "--version") {
            std::cout << "tavrolin " << TAVROLIN_VERSION << "\n";
            return 0;
        }
        const std::vector<std::string> rest(arguments.begin() + 2, arguments.end());
        if (command == "generate") return tavrolin::RunGenerate(rest, std::cout, std::cerr);
        if (command == "lsp") return tavrolin::RunLsp(rest);
    }
    return tavrolin::RunInWindowLibrary(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
    tavrolin::PrepareStandardStreams();
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "tavrolin: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "tavrolin: " << error.what() << '\n';
    }
    return 1;
}
