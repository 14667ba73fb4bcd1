#pragma once

#include <string>
#include <vector>

namespace tavrolin {

// The program's arguments as UTF-8, the program's name first: `argv` on POSIX; on Windows the
// wide command line split as the C runtime splits it (CommandLineToArgvW).
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Readies the standard streams before anything is written. POSIX: a file size limit makes a
// write fail with EFBIG, which is reported, instead of ending the program without a word.
// Windows: the streams carry bytes as they are (no CR added before LF, no end at Ctrl+Z); a
// console is written in UTF-16 (WriteConsoleW), so that cmd and PowerShell show any letter,
// while a file or pipe gets the UTF-8 bytes.
void PrepareStandardStreams();

}  // namespace tavrolin
