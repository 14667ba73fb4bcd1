#include "platform/os/LockHolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {

namespace {

bool HoldsALock(const std::filesystem::path& fdinfo) {
    std::ifstream in(fdinfo);
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with("lock:")) return true;
    return false;
}

std::string CommandOf(const std::filesystem::path& process) {
    std::ifstream in(process / "comm");
    std::string command;
    std::getline(in, command);
    return command;
}

}  // namespace

std::optional<LockHolder> FindLockHolder(dev_t dev, ino_t ino) {
    const pid_t self = ::getpid();
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = process.path().filename().string();
        char* end = nullptr;
        const long pid = std::strtol(name.c_str(), &end, 10);
        if (name.empty() || *end != '\0' || pid == self) continue;
        std::error_code ignored;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", ignored)) {
            struct stat st {};
            if (::stat(fd.path().c_str(), &st) != 0 || st.st_dev != dev || st.st_ino != ino) continue;
            if (HoldsALock(process.path() / "fdinfo" / fd.path().filename()))
                return LockHolder{static_cast<pid_t>(pid), CommandOf(process.path())};
        }
    }
    return std::nullopt;
}

}  // namespace tavrolin
