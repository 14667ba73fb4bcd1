#pragma once

#include <filesystem>
#include <vector>

namespace tavrolin::workbench {

// The projects opened last, most recent first, as the File menu lists them; kept in the [Recent]
// section of workbench.ini (Project1, Project2, …).
std::vector<std::filesystem::path> ReadRecentProjects();
// `project` first, once; the oldest beyond the list's length dropped. False when an entry could
// not be written.
bool AddRecentProject(const std::filesystem::path& project);

}  // namespace tavrolin::workbench
