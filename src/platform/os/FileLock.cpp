#include "platform/os/FileLock.h"

#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/os/Files.h"
#include "platform/os/LockHolder.h"
#include "platform/os/LockWait.h"

#include <cerrno>
#include <chrono>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {

namespace {

using FileKey = std::pair<dev_t, ino_t>;

// The files this process holds locked. A lock belongs to an open file description, so a second
// open in the same thread would wait for itself; nested locks share the outer one instead.
struct HeldFile {
    int fd = -1;
    int depth = 0;
    std::thread::id owner;
    bool created = false;  // by this lock, and removed again when still empty
    std::filesystem::path path;
};

std::mutex heldMutex;
std::map<FileKey, HeldFile>& HeldFiles() {
    static std::map<FileKey, HeldFile> held;
    return held;
}

constexpr std::chrono::seconds kLookUpHolderAfter{1};

bool SameFile(const std::filesystem::path& path, const FileKey& key, off_t* size = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || st.st_dev != key.first || st.st_ino != key.second) return false;
    if (size) *size = st.st_size;
    return true;
}

using Opened = FileLock::Opened;

Opened OpenToLock(const std::filesystem::path& file, const std::filesystem::path& real, LockMissing missing) {
    constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0) {
        if (errno != ENOENT || missing == LockMissing::Skip) return {};
        const int fd = ::open(real.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) return {fd, true};
        return {.retry = errno == EEXIST};  // else a missing or closed folder: the save tells it
    }
    if (!S_ISREG(st.st_mode)) return {};
    const int fd = ::open(real.c_str(), kFlags);
    if (fd < 0) {
        // EWOULDBLOCK: a lease holder is asked to give the file up first.
        if (errno == ENOENT || errno == ELOOP || errno == EWOULDBLOCK) return {.retry = true};
        ThrowFileError(file, "Cannot write", errno);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {.retry = true};
    }
    return {fd};
}

// Why the lock is not there yet: another description holds it for writing (wait), for reading
// (no writer's: go on without it), or the system has no such locks.
enum class Busy { Write, Read };

std::optional<Busy> TryLock(int fd, const std::filesystem::path& file) {
    struct flock request {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &request) == 0) return std::nullopt;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) ThrowFileError(file, "Cannot lock", errno);
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type == F_RDLCK) return Busy::Read;
    return Busy::Write;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, LockMissing missing) {
    Opened opened;
    try {
        Take(file, missing, opened);
    } catch (...) {
        if (opened.fd >= 0) ::close(opened.fd);
        throw;
    }
}

void FileLock::Take(const std::filesystem::path& file, LockMissing missing, Opened& opened) {
    LockWaiter wait(file);
    std::optional<LockHolder> holder;
    bool lookedUp = false;
    const std::thread::id self = std::this_thread::get_id();
    const auto closeOpened = [&] {
        ::close(opened.fd);
        opened = {};
    };

    std::filesystem::path real;
    for (;;) {
        if (opened.fd < 0) {
            real = ResolveSymlinks(file);
            opened = OpenToLock(file, real, missing);
            if (opened.fd < 0 && !opened.retry) return;  // nothing to lock
        }
        if (opened.fd >= 0) {
            struct stat st {};
            if (::fstat(opened.fd, &st) != 0) ThrowFileError(file, "Cannot lock", errno);
            const FileKey key{st.st_dev, st.st_ino};
            {
                std::lock_guard guard(heldMutex);
                if (const auto it = HeldFiles().find(key); it != HeldFiles().end() && it->second.owner == self) {
                    ++it->second.depth;
                    closeOpened();
                    held_ = true;
                    key_ = key;
                    return;
                }
            }
            const std::optional<Busy> busy = TryLock(opened.fd, file);
            if (busy == Busy::Read) {
                closeOpened();
                return;
            }
            if (!busy) {
                if (ResolveSymlinks(file) == real && SameFile(real, key)) {
                    std::lock_guard guard(heldMutex);
                    HeldFiles()[key] = HeldFile{opened.fd, 1, self, opened.created, real};
                    opened = {};
                    held_ = true;
                    key_ = key;
                    return;
                }
                closeOpened();  // replaced while we waited: the file now there is the one to lock
                continue;
            }
            if (!lookedUp && wait.Waited() >= kLookUpHolderAfter) {
                holder = FindLockHolder(key.first, key.second);
                lookedUp = true;
            }
            if (!SameFile(real, key)) closeOpened();
        }

        wait.Pause(holder);
    }
}

FileLock::~FileLock() {
    if (!held_) return;
    std::lock_guard guard(heldMutex);
    const auto it = HeldFiles().find(key_);
    if (it == HeldFiles().end() || --it->second.depth > 0) return;
    off_t size = -1;
    // A file created only to be locked, which nobody wrote, goes again.
    if (it->second.created && SameFile(it->second.path, key_, &size) && size == 0) ::unlink(it->second.path.c_str());
    ::close(it->second.fd);  // releases the lock
    HeldFiles().erase(it);
}

}  // namespace tavrolin
