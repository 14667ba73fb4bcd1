#pragma once

#include "vbide/VBIDE.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

struct ProjectEntry {
    // The kind the .vbp line states; a form's type (5 or 6) comes from its file.
    vbide::vbext_ComponentType type = vbide::vbext_ct_StdModule;
    std::u16string name;          // given by Module= and Class= lines, else empty
    std::filesystem::path path;   // resolved against the project's folder
};

struct ProjectFile {
    std::u16string name;  // Name="…"
    std::vector<ProjectEntry> entries;  // in the file's order
};

// Reads a .vbp file. Paths are relative to its folder with \ or /; a file name that differs only
// in letter case from one on disk is found too. Throws VbError naming the file.
ProjectFile ReadProjectFile(const std::filesystem::path& path);

// `relative` under `folder`, each part matched without regard to case when it does not exist as
// written.
std::filesystem::path ResolveProjectPath(const std::filesystem::path& folder, const std::u16string& relative);

}  // namespace tavrolin::vbhost
