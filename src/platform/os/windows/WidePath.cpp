/*
 * Expands a path to its full form and adds the long-path prefix only where the plain form would be
 * too long.
 */
#include "platform/os/windows/WidePath.h"

#include <windows.h>

namespace tavrolin {

std::wstring SystemPath(const std::filesystem::path& path) {
    const std::wstring& given = path.native();
    if (given.empty() || given.starts_with(L"\\\\?\\")) return given;
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0) return given;
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        // For a short buffer, n includes the terminating null, so the next try has room.
        full.resize(n);
    }
    // A full path of 247 characters stays plain; one of 248 gets a prefix.
    if (full.size() < MAX_PATH - 12) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace tavrolin
