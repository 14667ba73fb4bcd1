#include "app/Commands.h"
#include "app/WindowLibrary.h"
#include "platform/os/ProgramStart.h"

#include <iostream>
#include <string>
#include <vector>

namespace tavrolin {

// On Windows the window commands are linked into the program: the native windows need no
// library besides the system's.
int RunInWindowLibrary(int argc, char** argv) {
    const std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    const std::vector<std::string> args(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    return RunWindowCommand(argc, argv, args);
}

int RunWorkbench(int, char**, const std::vector<std::string>&) {
    std::cerr << "tavrolin: the workbench is not available on Windows; `tavrolin dialog PATH` shows the dialog "
                 "over a project or module\n";
    return 1;
}

}  // namespace tavrolin
