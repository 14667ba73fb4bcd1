#pragma once

#include "platform/vbhost/ModuleText.h"

#include <filesystem>
#include <string>

namespace tavrolin::vbhost {

// Error number of a module file that cannot be taken apart.
inline constexpr std::int32_t kInvalidFileFormat = 321;

struct ParsedModule {
    ModuleText text;
    std::u16string vbName;  // Attribute VB_Name, empty when the file has none
    bool mdiForm = false;   // the header opens with Begin VB.MDIForm
};

// Splits a module file's bytes into its hidden header (VERSION, Object lines, the Begin … End
// block, module attributes), its shown lines and the member attribute lines between them.
// Throws VbError naming `path` when the header's Begin block is not closed.
ParsedModule ParseModule(std::string bytes, const std::filesystem::path& path);

}  // namespace tavrolin::vbhost
