#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrolin {

// Paths as UTF-8 text, the same on every system: the command line, the standard streams, the
// messages and the project files' decoded names carry them so. (A path's own narrow string is
// the ANSI code page on Windows, which cannot hold most names.) On POSIX the bytes pass as they
// are, also those that are not UTF-8.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace tavrolin
