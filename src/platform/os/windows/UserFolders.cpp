#include "platform/os/UserFolders.h"

#include "platform/os/PrivateProfile.h"
#include "platform/os/windows/SystemError.h"

#include "platform/os/windows/WidePath.h"

#include <cstdlib>
#include <string>
#include <windows.h>

namespace tavrolin {

namespace {

std::filesystem::path Variable(const wchar_t* name) {
    const wchar_t* value = ::_wgetenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::filesystem::path HomeFolder() {
    if (auto home = Variable(L"USERPROFILE"); !home.empty()) return home;
    return ".";
}

// The XDG variables do not apply: the user's roaming application data, %APPDATA%\Tavrolin.
std::filesystem::path XdgFolder(const char*, const std::filesystem::path&) {
    const std::filesystem::path data = Variable(L"APPDATA");
    return (data.is_absolute() ? data : HomeFolder() / "AppData" / "Roaming") / "Tavrolin";
}

// The add-in list lives where the IDE reads it: the Windows folder itself, as %WINDIR% names
// it, else as the system gives it.
std::filesystem::path WindowsFolder() {
    if (auto named = Variable(L"WINDIR"); named.is_absolute()) return named;
    std::wstring folder(MAX_PATH, L'\0');
    const UINT n = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (n == 0 || n >= folder.size()) ThrowSystemError("the Windows folder", "Cannot resolve", ::GetLastError());
    folder.resize(n);
    return folder;
}

}  // namespace tavrolin
