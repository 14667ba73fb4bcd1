#pragma once

#include <filesystem>
#include <string>

namespace tavrolin {

// The programs that have `file` open, as the Restart Manager names them ("Notepad (process
// 1234)", joined by ", "); empty when the system does not tell.
std::string ProgramsHolding(const std::filesystem::path& file);

}  // namespace tavrolin
