#include "platform/os/ProgramStart.h"

#include <csignal>

namespace tavrolin {

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv, argv + argc}; }

void PrepareStandardStreams() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tavrolin
