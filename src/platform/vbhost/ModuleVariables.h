#pragma once

#include "platform/vbhost/ModuleText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavrolin::vbhost {

struct ModuleVariable {
    std::string name;            // as declared, in Windows-1252
    std::int32_t lastLine = 0;   // last line of its declaration statement
};

// A module-level variable (Dim, Private, Public, Global) of that name, compared without regard to
// case, declared within the first `declarationLines` lines.
std::optional<ModuleVariable> FindModuleVariable(const ModuleText& module, std::int32_t declarationLines,
                                                 std::string_view name);

}  // namespace tavrolin::vbhost
