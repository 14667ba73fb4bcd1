#include "platform/os/Files.h"

#include "base/PathText.h"
#include "base/VbError.h"
#include "base/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>
#include <new>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tavrolin {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    int Close() {
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// The mode a new file gets: 0666 less the process's umask, read without changing it.
mode_t NewFileMode() {
    if (FileDescriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC)); status.Get() >= 0) {
        char text[4096];
        const ssize_t n = ::read(status.Get(), text, sizeof text - 1);
        if (n > 0) {
            text[n] = '\0';
            if (const char* line = std::strstr(text, "\nUmask:"))
                return 0666 & ~static_cast<mode_t>(std::strtoul(line + 7, nullptr, 8));
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// The extended attributes of `path` as far as they can be read; none where the file system has
// none.
std::vector<std::pair<std::string, std::string>> ExtendedAttributes(const std::filesystem::path& path) {
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string names;
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0) return attributes;
        names.resize(static_cast<std::size_t>(size));
        const ssize_t n = ::listxattr(path.c_str(), names.data(), names.size());
        if (n >= 0) {
            names.resize(static_cast<std::size_t>(n));
            break;
        }
        if (errno != ERANGE) return attributes;
        names.clear();
    }
    for (std::size_t at = 0; at < names.size();) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        std::string value;
        for (int tries = 0; tries < 8; ++tries) {
            const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
            if (size < 0) break;
            value.resize(static_cast<std::size_t>(size));
            const ssize_t n = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
            if (n >= 0) {
                value.resize(static_cast<std::size_t>(n));
                attributes.emplace_back(name, std::move(value));
                break;
            }
            if (errno != ERANGE) break;
        }
    }
    return attributes;
}

}  // namespace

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

int OpenRegularFile(const std::filesystem::path& path, FileStamp* stamp) {
    // Not blocking on open, and only regular files: a pipe or a device would otherwise block
    // or be read for ever.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) ThrowFileError(path, "Cannot read", errno);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) ThrowFileError(path, "Cannot read", errno);
    if (S_ISDIR(st.st_mode)) ThrowFileError(path, "Cannot read", EISDIR);
    if (!S_ISREG(st.st_mode)) ThrowNotRegular(path, "Cannot read");
    if (stamp) *stamp = StampOf(fd.Get());
    return fd.Release();
}


AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    target_ = ResolveSymlinks(path_);
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) ThrowFileError(path_, "Cannot write", errno);
    if (exists) {
        if (S_ISDIR(st.st_mode)) ThrowFileError(path_, "Cannot write", EISDIR);
        if (!S_ISREG(st.st_mode)) ThrowNotRegular(path_, "Cannot write");
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) ThrowFileError(path_, "Cannot write", errno);
        if ((st.st_mode & 0222) == 0) ThrowFileError(path_, "Cannot write", EACCES);
    }

    // A short name: the file's own name may already be as long as the system allows.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    std::string pattern = (folder / ".tvXXXXXX").string();
    fd_ = temp_.Create(pattern.data());
    if (fd_ < 0) ThrowFileError(path_, "Cannot write", errno);

    exists_ = exists;
    if (exists) {
        // Owner and group as they were where allowed (root, or a group the user is in); the
        // mode afterwards, since a change of owner clears the set-id bits.
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd_, st.st_uid, st.st_gid) != 0)
            (void)::fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
        mode_ = st.st_mode & 07777;
        if (::fchmod(fd_, mode_) != 0) Fail(errno);
        try {
            attributes_ = ExtendedAttributes(target_);
        } catch (const std::bad_alloc&) {
            Fail(ENOMEM);
        }
    } else if (::fchmod(fd_, NewFileMode()) != 0) {
        Fail(errno);
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void AtomicFileWriter::RequireUnchanged(const FileStamp& expected) {
    checkStamp_ = true;
    expected_ = expected;
}

void AtomicFileWriter::Fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temp_.Remove();
    ThrowFileError(path_, "Cannot write", error);
}

namespace {

// Shorter runs of a mapping are written with their neighbours instead.
constexpr std::size_t kCopyAtLeast = 1 << 16;
// Written in steps of at most this size, each of at least kHandOnAtLeast handed to the disk at
// once, so that the disk writes while the next step is written and the final fsync has less left
// to wait for.
constexpr std::size_t kWriteStep = 4 << 20;
constexpr std::size_t kHandOnAtLeast = 1 << 20;

}  // namespace

void AtomicFileWriter::Write(std::string_view bytes) { Write(std::span<const std::string_view>(&bytes, 1)); }

void AtomicFileWriter::Write(std::span<const std::string_view> pieces) {
    if (fd_ < 0) Fail(EBADF);
    std::size_t from = 0;  // the first piece not written yet
    for (std::size_t k = 0; k < pieces.size() && source_; ++k) {
        if (pieces[k].size() < kCopyAtLeast || source_->FileOffsetOf(pieces[k]) < 0) continue;
        WriteFromMemory(pieces.subspan(from, k - from));
        if (!CopyFromSource(pieces[k])) WriteFromMemory(pieces.subspan(k, 1));
        from = k + 1;
    }
    WriteFromMemory(pieces.subspan(from));
}

bool AtomicFileWriter::CopyFromSource(std::string_view run) {
    auto offset = static_cast<loff_t>(source_->FileOffsetOf(run));
    std::size_t copied = 0;
    while (copied < run.size()) {
        const ssize_t n = ::copy_file_range(source_->MappedFile(), &offset, fd_, nullptr,
                                            std::min(run.size() - copied, kWriteStep), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return false;
        if (n < 0) Fail(errno);
        if (n == 0) FailSourceChanged();  // the file ended early: another program cut it short
        copied += static_cast<std::size_t>(n);
        Written(static_cast<std::size_t>(n));
    }
    return true;
}

void AtomicFileWriter::WriteFromMemory(std::span<const std::string_view> pieces) {
    constexpr std::size_t kBatch = IOV_MAX < 1024 ? IOV_MAX : 1024;
    std::size_t index = 0;  // the first piece not written whole
    std::size_t done = 0;   // bytes of it written
    while (index < pieces.size()) {
        iovec batch[kBatch];
        int count = 0;
        std::size_t size = 0;
        for (std::size_t k = index; k < pieces.size() && static_cast<std::size_t>(count) < kBatch && size < kWriteStep;
             ++k) {
            const std::size_t from = k == index ? done : 0;
            if (pieces[k].size() <= from) continue;
            const std::size_t length = std::min(pieces[k].size() - from, kWriteStep - size);
            batch[count++] = {const_cast<char*>(pieces[k].data() + from), length};
            size += length;
        }
        if (count == 0) break;
        const ssize_t n = ::writev(fd_, batch, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        Written(static_cast<std::size_t>(n));
        auto left = static_cast<std::size_t>(n);
        while (index < pieces.size() && left >= pieces[index].size() - done) {
            left -= pieces[index].size() - done;
            ++index;
            done = 0;
        }
        done += left;
    }
}

void AtomicFileWriter::Written(std::size_t bytes) {
    written_ += bytes;
    if (written_ - handedOn_ < kHandOnAtLeast) return;
    // Only a hint to start writing; the fsync of Commit is what waits.
    (void)::sync_file_range(fd_, static_cast<off64_t>(handedOn_), static_cast<off64_t>(written_ - handedOn_),
                            SYNC_FILE_RANGE_WRITE);
    handedOn_ = written_;
}

void AtomicFileWriter::FailSourceChanged() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temp_.Remove();
    ThrowFileChanged(path_);
}

void AtomicFileWriter::CopyAttributes() {
    if (!exists_) return;
    // Each where the file system and the user's rights allow, as the owner is; an ACL sets the
    // group bits of the mode as they were.
    for (const auto& [name, value] : attributes_)
        (void)::fsetxattr(fd_, name.c_str(), value.data(), value.size(), 0);
    if (::fchmod(fd_, mode_) != 0) Fail(errno);
}

FileStamp AtomicFileWriter::Commit() {
    if (fd_ < 0) Fail(EBADF);
    if (source_ && !source_->Intact()) FailSourceChanged();
    CopyAttributes();
    if (::fsync(fd_) != 0) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    if (checkStamp_) ReplaceIfUnchanged();
    else if (temp_.RenameOver(target_.c_str()) != 0) Fail(errno);
    return StampOf(target_);
}

void AtomicFileWriter::ReplaceIfUnchanged() {
    const auto changed = [this] {
        temp_.Remove();
        ThrowFileChanged(path_);
    };
    if (StampOf(target_) != expected_) changed();
    if (!expected_.exists) {
        if (temp_.RenameOver(target_.c_str(), true) == 0) return;
        if (errno == EEXIST) changed();
        if (errno != EINVAL && errno != ENOSYS) Fail(errno);
    } else {
        // The exchange itself sets the change time of what it takes out; the rest must be as read.
        const auto asRead = [this](const struct stat& out) {
            return static_cast<std::uint64_t>(out.st_dev) == expected_.device &&
                   static_cast<std::uint64_t>(out.st_ino) == expected_.inode && out.st_size == expected_.size &&
                   out.st_mtim.tv_sec == expected_.mtimeSec && out.st_mtim.tv_nsec == expected_.mtimeNsec;
        };
        switch (temp_.ExchangeWith(target_.c_str(), asRead)) {
        case TemporaryFileGuard::Exchange::Replaced: return;
        case TemporaryFileGuard::Exchange::Changed: ThrowFileChanged(path_);
        case TemporaryFileGuard::Exchange::KeptAside:
            throw VbError(vberr::PathFileAccessError,
                          FromUtf8("Cannot save \"" + PathToUtf8(path_) +
                                   "\": another program changed the file during the save; its other version is "
                                   "kept as \"" + temp_.KeptAside() + "\""));
        case TemporaryFileGuard::Exchange::Failed:
            if (errno == ENOENT) changed();  // the file was removed meanwhile
            Fail(errno);
        case TemporaryFileGuard::Exchange::Unsupported: break;
        }
    }
    // The file system cannot do it in one step: the check above is as close as it gets.
    if (temp_.RenameOver(target_.c_str()) != 0) Fail(errno);
}

}  // namespace tavrolin
