#include "platform/os/UserFolders.h"

#include "platform/os/PrivateProfile.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tavrolin {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback) {
    const char* value = std::getenv(variable);
    const std::filesystem::path base =
        value && std::filesystem::path(value).is_absolute() ? std::filesystem::path(value) : HomeFolder() / fallback;
    return base / "tavrolin";
}

std::filesystem::path WindowsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace tavrolin
