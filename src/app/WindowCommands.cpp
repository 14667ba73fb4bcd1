/*
 * Chooses the window command by its first word; "dialog" and "ide" get the words after it, and
 * anything else, or nothing, starts the standalone dialog with all words joined by single spaces.
 */
#include "app/Commands.h"

#include <string>
#include <vector>

namespace tavrolin {

int RunWindowCommand(int argc, char** argv, const std::vector<std::string>& args) {
    if (!args.empty()) {
        const std::string& command = args.front();
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == "dialog") return RunDialog(argc, argv, rest);
        if (command == "ide") return RunWorkbench(argc, argv, rest);
    }
    std::string commandLine;
    for (std::size_t i = 0; i < args.size(); ++i) commandLine += (i ? " " : "") + args[i];
    return RunStandalone(argc, argv, commandLine);
}

}  // namespace tavrolin
