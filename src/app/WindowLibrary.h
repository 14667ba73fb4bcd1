#pragma once

namespace tavrolin {

// Runs a window command (see WindowEntry.h) from the window library, which the program loads
// only now, so that the commands without a window never load Qt. Without a display it says so
// in one line before loading anything; a window library that is missing or cannot be loaded is
// one line too. Both exit with status 1.
int RunInWindowLibrary(int argc, char** argv);

}  // namespace tavrolin
