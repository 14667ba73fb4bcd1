#include "platform/os/Files.h"

#include "core/VbError.h"
#include "platform/os/Utf8.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {

namespace {

std::int32_t VbNumberOf(int error) {
    switch (error) {
    case ENOENT: return vberr::FileNotFound;
    case ENOTDIR: return vberr::PathNotFound;
    case ENOSPC:
    case EDQUOT: return vberr::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return vberr::PermissionDenied;
    default: return vberr::PathFileAccessError;
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    int Close() {
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

}  // namespace

void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error) {
    const std::string text = std::string(action) + " \"" + path.string() + "\": " + std::strerror(error);
    throw VbError(VbNumberOf(error), FromUtf8(text));
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Not blocking on open, and only regular files: a pipe or a device named in a project
    // would otherwise block or be read forever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) ThrowFileError(path, "Cannot read", errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) ThrowFileError(path, "Cannot read", errno);
    if (S_ISDIR(st.st_mode)) ThrowFileError(path, "Cannot read", EISDIR);
    if (!S_ISREG(st.st_mode))
        throw VbError(vberr::PathFileAccessError, FromUtf8("Cannot read \"" + path.string() + "\": not a regular file"));
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(path, "Cannot read", errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    FileDescriptor fd(::mkstemp(pattern.data()));
    if (fd.Get() < 0) ThrowFileError(path, "Cannot write", errno);
    const std::string temp = pattern;
    auto fail = [&](int error) {
        fd.Close();
        ::unlink(temp.c_str());
        ThrowFileError(path, "Cannot write", error);
    };

    struct stat st {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.Get(), mode) != 0) fail(errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) fail(errno);
    if (fd.Close() != 0) fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ThrowFileError(path, "Cannot write", error);
    }
}

}  // namespace tavrolin
