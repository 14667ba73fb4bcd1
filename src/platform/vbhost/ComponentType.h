#pragma once

#include "vbide/VBIDE.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavrolin::vbhost {

// The component type of a module file by its extension (.cls .bas .frm .pag .ctl .dob .dsr);
// a form is an MDI form when its header says so. Nothing for any other extension.
std::optional<vbide::vbext_ComponentType> ModuleTypeOf(const std::filesystem::path& path, bool mdiForm);
// The same by the extension of a file name given as UTF-8 (the part after the last / or \\).
std::optional<vbide::vbext_ComponentType> ModuleTypeOfName(std::string_view file, bool mdiForm);

// A VB6 project file (.vbp, in any letter case).
bool IsProjectFile(const std::filesystem::path& path);

}  // namespace tavrolin::vbhost
