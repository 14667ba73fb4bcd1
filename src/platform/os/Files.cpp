#include "platform/os/Files.h"

#include "base/VbError.h"
#include "base/Utf8.h"

#include <cerrno>
#include <cstring>
#include <utility>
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

std::filesystem::path ResolveSymlinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) ThrowFileError(path, "Cannot resolve", errno);
        target.resize(static_cast<std::size_t>(n));
        const std::filesystem::path next(target);
        current = next.is_absolute() || !current.has_parent_path() ? next : current.parent_path() / next;
    }
    ThrowFileError(path, "Cannot resolve", ELOOP);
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
    // Read straight into a buffer of the file's size, one byte more to see the end without
    // growing; a file that grows meanwhile is read to its end all the same.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(path, "Cannot read", errno);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    AtomicFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
    temp_ = (folder / ("." + path_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
        temp_.clear();
        ThrowFileError(path_, "Cannot write", errno);
    }
    struct stat st {};
    mode_t mode = 0;
    if (::stat(path_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) Fail(errno);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::Fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    ThrowFileError(path_, "Cannot write", error);
}

void AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0) Fail(EBADF);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

void AtomicFileWriter::Commit() {
    if (fd_ < 0) Fail(EBADF);
    if (::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) Fail(errno);
    temp_.clear();
}

}  // namespace tavrolin
