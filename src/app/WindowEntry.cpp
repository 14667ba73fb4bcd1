#include "app/WindowEntry.h"

#include "app/Commands.h"
#include "platform/qt/ClipboardOwner.h"

#include <string>
#include <vector>

__attribute__((visibility("default"))) int tavrolin_run_window_command(int argc, char** argv) {
    using namespace tavrolin;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        const std::string& command = args.front();
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        if (command == ClipboardOwnerCommand) return qt::RunClipboardOwner(argc, argv);
        if (command == "dialog") return RunDialog(argc, argv, rest);
        if (command == "ide") return RunWorkbench(argc, argv, rest);
    }
    std::string commandLine;
    for (std::size_t i = 0; i < args.size(); ++i) commandLine += (i ? " " : "") + args[i];
    return RunStandalone(argc, argv, commandLine);
}
