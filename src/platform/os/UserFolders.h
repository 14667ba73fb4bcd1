#pragma once

#include <filesystem>

namespace tavrolin {

// The user's home folder: $HOME, else the password database's entry, else ".".
std::filesystem::path HomeFolder();

// `<$variable>/tavrolin`, or `~/<fallback>/tavrolin` when the variable is unset or not an
// absolute path (as the XDG base directory rules say).
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback);

}  // namespace tavrolin
