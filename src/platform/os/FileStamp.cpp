#include "platform/os/FileStamp.h"

#include <sys/stat.h>

namespace tavrolin {

namespace {

FileStamp FromStat(const struct stat& st) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    stamp.ctimeSec = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    stamp.ctimeNsec = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    return stamp;
}

}  // namespace

FileStamp StampOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return FromStat(st);
}

FileStamp StampOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return FromStat(st);
}

}  // namespace tavrolin
