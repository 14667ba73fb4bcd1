#include "app/Commands.h"

#include <iostream>

namespace tavrolin {

int RunStandalone(int, char**, const std::string&) {
    std::cerr << "tavrolin: the dialog is not available yet; use tavrolin generate\n";
    return 1;
}

}  // namespace tavrolin
