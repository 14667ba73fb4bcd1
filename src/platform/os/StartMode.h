#pragma once

#include <cstdint>
#include <string>

namespace tavrolin {

// How the program was started, as the start-up routine asks it.
enum StartModeValue : std::int32_t {
    vbSModeStandalone = 0,  // started on its own
    vbSModeAutomation = 1,  // created as a component by a client (the IDE host)
};

// The process's start: its mode and its command line text, which is what follows the program
// name, as one text. The program's entry point hands it to the add-in's module.
struct ProgramStart {
    StartModeValue StartMode = vbSModeStandalone;
    std::u16string CommandLine;
};

}  // namespace tavrolin
