#include "app/Commands.h"

#include <ostream>

namespace tavrolin {

int RunGenerate(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "tavrolin: generate is not available yet\n";
    return 1;
}

}  // namespace tavrolin
