/*
 * Asks the Restart Manager which processes use a file and joins their names and ids into text for
 * an error message. A session that cannot start, or a file that cannot be registered, gives an
 * empty string.
 */
#include "platform/os/windows/FileHolders.h"

#include "platform/os/windows/WidePath.h"

#include "base/Utf8.h"

#include <vector>
#include <windows.h>
#include <restartmanager.h>

namespace tavrolin {

std::string ProgramsHolding(const std::filesystem::path& file) {
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    if (::RmStartSession(&session, 0, key) != ERROR_SUCCESS) return {};
    std::string names;
    const std::wstring path = SystemPath(file);
    LPCWSTR files[] = {path.c_str()};
    if (::RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
        std::vector<RM_PROCESS_INFO> found(8);
        // The list may grow between calls, so a short buffer is resized to the count reported and
        // filled again: with 12 holders, 8 entries fail and the next call has room for 12.
        for (int tries = 0; tries < 4; ++tries) {
            UINT needed = 0;
            UINT count = static_cast<UINT>(found.size());
            DWORD reasons = 0;
            const DWORD result = ::RmGetList(session, &needed, &count, found.data(), &reasons);
            if (result == ERROR_MORE_DATA) {
                found.resize(needed);
                continue;
            }
            if (result != ERROR_SUCCESS) break;
            for (UINT i = 0; i < count; ++i) {
                // Callers speak of another program.
                if (found[i].Process.dwProcessId == ::GetCurrentProcessId()) continue;
                if (!names.empty()) names += ", ";
                names += ToUtf8(reinterpret_cast<const char16_t*>(found[i].strAppName)) + " (process " +
                         std::to_string(found[i].Process.dwProcessId) + ")";
            }
            break;
        }
    }
    ::RmEndSession(session);
    return names;
}

}  // namespace tavrolin
