#include "app/Commands.h"
#include "app/Version.h"
#include "app/WindowLibrary.h"

#include <iostream>
#include <string>
#include <vector>

// The commands without a window run here; every other command line is a window command, run
// by the window library (WindowEntry.h).
int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string command = argv[1];
        if (command == "--help" || command == "-h") {
            std::cout << tavrolin::UsageText();
            return 0;
        }
        if (command == "--version") {
            std::cout << "tavrolin " << TAVROLIN_VERSION << "\n";
            return 0;
        }
        const std::vector<std::string> rest(argv + 2, argv + argc);
        if (command == "generate") return tavrolin::RunGenerate(rest, std::cout, std::cerr);
        if (command == "lsp") return tavrolin::RunLsp(rest);
    }
    return tavrolin::RunInWindowLibrary(argc, argv);
}
