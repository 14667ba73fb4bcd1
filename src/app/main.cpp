#include "app/Commands.h"
#include "app/Version.h"
#include "platform/qt/ClipboardOwner.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        const std::string& command = args.front();
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "--help" || command == "-h") {
            std::cout << tavrolin::UsageText();
            return 0;
        }
        if (command == "--version") {
            std::cout << "tavrolin " << TAVROLIN_VERSION << "\n";
            return 0;
        }
        if (command == tavrolin::qt::ClipboardOwnerCommand) return tavrolin::qt::RunClipboardOwner(argc, argv);
        if (command == "generate") return tavrolin::RunGenerate(rest, std::cout, std::cerr);
        if (command == "lsp") return tavrolin::RunLsp(rest);
        if (command == "dialog") return tavrolin::RunDialog(argc, argv, rest);
        if (command == "ide") return tavrolin::RunWorkbench(argc, argv, rest);
    }
    std::string commandLine;
    for (std::size_t i = 0; i < args.size(); ++i) commandLine += (i ? " " : "") + args[i];
    return tavrolin::RunStandalone(argc, argv, commandLine);
}
