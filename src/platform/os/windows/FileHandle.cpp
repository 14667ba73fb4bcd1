/*
 * Closes and reads native file handles; a failed read throws, a failed close only returns false.
 */
#include "platform/os/FileHandle.h"

#include "platform/os/windows/SystemError.h"

#include <algorithm>
#include <windows.h>

namespace tavrolin {

bool CloseFile(FileHandle file) noexcept {
    return file == kNoFile || ::CloseHandle(reinterpret_cast<HANDLE>(file)) != 0;
}

std::size_t ReadFromFile(FileHandle file, char* into, std::size_t size, const std::filesystem::path& path) {
    DWORD n = 0;
    // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB.
    const auto step = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(reinterpret_cast<HANDLE>(file), into, step, &n, nullptr))
        ThrowSystemError(path, "Cannot read", ::GetLastError());
    return n;
}

}  // namespace tavrolin
