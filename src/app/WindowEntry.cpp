#include "app/WindowEntry.h"

#include "app/Commands.h"
#include "platform/qt/ClipboardOwner.h"

#include <string>
#include <vector>

__attribute__((visibility("default"))) int tavrolin_run_window_command(int argc, char** argv) {
    using namespace tavrolin;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == ClipboardOwnerCommand) return qt::RunClipboardOwner(argc, argv);
    return RunWindowCommand(argc, argv, args);
}
