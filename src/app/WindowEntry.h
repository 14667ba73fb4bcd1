#pragma once

// The window library's one entry point, shared by the library and the program that loads it.
// It runs the window command that argv names (the whole command line, program name first): the
// dialog on its own (`tavrolin [STATE]`), `ide`, `dialog`, and the clipboard owner helper.
// Returns the exit status.
extern "C" int tavrolin_run_window_command(int argc, char** argv);

namespace tavrolin {

inline constexpr const char* WindowEntryName = "tavrolin_run_window_command";
using WindowEntry = int (*)(int argc, char** argv);

}  // namespace tavrolin
