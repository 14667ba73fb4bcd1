#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrolin {

// The whole file as bytes. Throws VbError naming the file and the reason.
std::string ReadFileBytes(const std::filesystem::path& path);

// Writes `bytes` to a temporary file in the same folder and renames it over `path`, so a
// failure at any point leaves the old file whole. An existing file keeps its permissions.
// Throws VbError naming the file and the reason.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The VbError for a failed file operation on `path`, from an errno value.
[[noreturn]] void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error);

}  // namespace tavrolin
