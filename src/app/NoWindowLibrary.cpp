#include "app/WindowLibrary.h"

#include <iostream>

namespace tavrolin {

// The window commands are not built for Windows yet: only those without a window run there.
int RunInWindowLibrary(int, char**) {
    std::cerr << "tavrolin: the dialog and the workbench are not available on Windows yet; "
                 "run `tavrolin --help` for the commands that are\n";
    return 1;
}

}  // namespace tavrolin
