#include "app/Commands.h"

#include <iostream>

namespace tavrolin {

int RunIde(int, char**, const std::vector<std::string>&) {
    std::cerr << "tavrolin: ide is not available yet\n";
    return 1;
}

}  // namespace tavrolin
