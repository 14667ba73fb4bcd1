#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tavrolin {

// An open file as the system names it: a descriptor on POSIX, a HANDLE's value on Windows.
#ifdef _WIN32
using FileHandle = std::intptr_t;
#else
using FileHandle = int;
#endif
// No file (-1: also INVALID_HANDLE_VALUE).
inline constexpr FileHandle kNoFile = -1;

// Closes `file` (nothing for kNoFile); false when the system reports a failure.
bool CloseFile(FileHandle file) noexcept;

// Reads at most `size` bytes of `file` into `into`: their count, 0 at the end. Throws VbError
// naming `path` on failure.
std::size_t ReadFromFile(FileHandle file, char* into, std::size_t size, const std::filesystem::path& path);

}  // namespace tavrolin
