#include "platform/os/StartMode.h"

#include <utility>

namespace tavrolin {

namespace {

// The process's own start, like its argument vector.
ProgramStart& Current() {
    static ProgramStart start;
    return start;
}

}  // namespace

void RecordProgramStart(ProgramStart start) { Current() = std::move(start); }

StartModeValue StartMode() { return Current().StartMode; }

std::u16string CommandLineText() { return Current().CommandLine; }

}  // namespace tavrolin
