#include "app/Commands.h"

namespace tavrolin {

int RunWorkbench(int argc, char** argv, const std::vector<std::string>& args) { return RunDialog(argc, argv, args); }

}  // namespace tavrolin
