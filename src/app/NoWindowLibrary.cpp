#include "app/WindowLibrary.h"

#include <iostream>

namespace tavrolin {

// A build without Qt: only the commands without a window run.
int RunInWindowLibrary(int, char**) {
    std::cerr << "tavrolin: the dialog and the workbench are not in this build; "
                 "run `tavrolin --help` for the commands that are\n";
    return 1;
}

}  // namespace tavrolin
