#include "platform/os/UserFolders.h"

#include "platform/os/windows/WidePath.h"

#include <cstdlib>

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

}  // namespace tavrolin
