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
        if (command == "generate") return tavrolin::RunGenerate({argv + 2, argv + argc}, std::cout, std::cerr);
    }
    return tavrolin::RunInWindowLibrary(argc, argv);
}
