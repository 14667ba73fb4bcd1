#include "platform/os/FileLock.h"

#include "platform/os/Files.h"

#include <cerrno>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {

namespace {

using FolderKey = std::pair<dev_t, ino_t>;

// The folders this process holds locked. flock() locks belong to an open file description, so
// a second open of a folder in the same process would wait for itself; nested locks share the
// outer one's descriptor instead.
struct HeldFolder {
    int fd = -1;
    int depth = 0;
    std::thread::id owner;
};

std::mutex heldMutex;
std::condition_variable heldChanged;
std::map<FolderKey, HeldFolder>& Held() {
    static std::map<FolderKey, HeldFolder> held;
    return held;
}

bool KeyOf(int fd, FolderKey& key) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    key = {st.st_dev, st.st_ino};
    return true;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file) {
    const std::filesystem::path real = ResolveSymlinks(file);
    const std::filesystem::path folder = real.has_parent_path() ? real.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    FolderKey key;
    if (fd < 0) return;
    if (!KeyOf(fd, key)) {
        ::close(fd);
        return;
    }

    std::unique_lock guard(heldMutex);
    const std::thread::id self = std::this_thread::get_id();
    heldChanged.wait(guard, [&] {
        const auto it = Held().find(key);
        return it == Held().end() || it->second.owner == self;
    });
    if (const auto it = Held().find(key); it != Held().end()) {
        ++it->second.depth;
        fd_ = fd;
        return;
    }
    Held()[key] = HeldFolder{fd, 1, self};
    guard.unlock();
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    // Without flock (ENOLCK, EOPNOTSUPP) the nesting bookkeeping still applies.
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ < 0) return;
    FolderKey key;
    const bool known = KeyOf(fd_, key);
    std::lock_guard guard(heldMutex);
    const auto it = known ? Held().find(key) : Held().end();
    if (it == Held().end()) {
        ::close(fd_);
        return;
    }
    if (it->second.fd != fd_) ::close(fd_);
    if (--it->second.depth == 0) {
        ::close(it->second.fd);  // releases the flock
        Held().erase(it);
        heldChanged.notify_all();
    }
}

}  // namespace tavrolin
