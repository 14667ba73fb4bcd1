#include "platform/os/TemporaryFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kCleanupSignals / sizeof kCleanupSignals[0];
constexpr int kSlotCount = 16;

// A slot is free (0), being filled (1) or holds a temporary file's path (2).
struct Slot {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};

Slot slots[kSlotCount];
struct sigaction previous[kSignalCount];
bool installed[kSignalCount];
struct sigaction previousFileSize;
std::mutex installMutex;  // guards the counts and the saved handlers, never taken in a handler
int activeSaves = 0;

extern "C" void RemoveTemporariesAndRaise(int signal) {
    const int saved = errno;
    for (Slot& slot : slots)
        if (slot.state.load() == 2) ::unlink(slot.path);
    for (int i = 0; i < kSignalCount; ++i) {
        if (kCleanupSignals[i] != signal) continue;
        ::sigaction(signal, &previous[i], nullptr);
    }
    errno = saved;
    ::raise(signal);  // blocked until this handler returns, then the old disposition acts
}

sigset_t CleanupSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kCleanupSignals) sigaddset(&set, signal);
    return set;
}

// Blocks the cleanup signals for the lifetime of the object.
class SignalsHeld {
public:
    SignalsHeld() {
        const sigset_t set = CleanupSignals();
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

void BeginSave() {
    std::lock_guard guard(installMutex);
    if (activeSaves++ > 0) return;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        ::sigaction(kCleanupSignals[i], nullptr, &current);
        installed[i] = current.sa_handler != SIG_IGN;
        if (!installed[i]) continue;
        struct sigaction cleanup {};
        cleanup.sa_handler = RemoveTemporariesAndRaise;
        cleanup.sa_mask = CleanupSignals();
        cleanup.sa_flags = SA_RESTART;
        ::sigaction(kCleanupSignals[i], &cleanup, &previous[i]);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

void EndSave() {
    std::lock_guard guard(installMutex);
    if (--activeSaves > 0) return;
    const SignalsHeld held;
    for (int i = 0; i < kSignalCount; ++i)
        if (installed[i]) ::sigaction(kCleanupSignals[i], &previous[i], nullptr);
    ::sigaction(SIGXFSZ, &previousFileSize, nullptr);
}

}  // namespace

int TemporaryFileGuard::Create(char* pattern) {
    BeginSave();
    const SignalsHeld held;
    const int fd = ::mkostemp(pattern, O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        EndSave();
        errno = error;
        return -1;
    }
    path_ = pattern;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    // More saves at once than slots: the file is only not removed on a signal.
    for (int i = 0; i < kSlotCount && path_.size() < PATH_MAX; ++i) {
        int expected = 0;
        if (!slots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(slots[i].path, path_.c_str(), path_.size() + 1);
        slots[i].state.store(2);
        slot_ = i;
        break;
    }
    return fd;
}

void TemporaryFileGuard::Release() {
    if (slot_ >= 0) slots[slot_].state.store(0);
    slot_ = -1;
    path_.clear();
}

int TemporaryFileGuard::RenameOver(const char* target, bool onlyIfMissing) {
    if (path_.empty()) {
        errno = EBADF;
        return -1;
    }
    int rc;
    int error;
    {
        const SignalsHeld held;
        rc = onlyIfMissing ? ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target, RENAME_NOREPLACE)
                           : ::rename(path_.c_str(), target);
        error = errno;
        if (rc == 0) Release();
    }
    if (rc == 0) EndSave();
    errno = error;
    return rc;
}

TemporaryFileGuard::Exchange TemporaryFileGuard::ExchangeWith(const char* target,
                                                              const std::function<bool(const struct stat&)>& unchanged) {
    if (path_.empty()) {
        errno = EBADF;
        return Exchange::Failed;
    }
    const auto exchange = [&] { return ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target, RENAME_EXCHANGE); };
    Exchange result;
    int error = 0;
    {
        const SignalsHeld held;
        if (exchange() != 0) {
            error = errno;
            if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return Exchange::Unsupported;
            errno = error;
            return Exchange::Failed;
        }
        struct stat out {};
        if (::lstat(path_.c_str(), &out) == 0 && unchanged(out)) {
            ::unlink(path_.c_str());
            Release();
            result = Exchange::Replaced;
        } else if (exchange() != 0) {
            // Ours stays in place of a file that is now under the temporary name.
            kept_ = path_;
            Release();
            result = Exchange::KeptAside;
        } else {
            struct stat back {};
            if (::lstat(path_.c_str(), &back) == 0 && back.st_dev == device_ && back.st_ino == inode_) {
                ::unlink(path_.c_str());
                result = Exchange::Changed;
            } else {
                kept_ = path_;
                result = Exchange::KeptAside;
            }
            Release();
        }
    }
    EndSave();
    return result;
}

void TemporaryFileGuard::Remove() {
    if (path_.empty()) return;
    {
        const SignalsHeld held;
        ::unlink(path_.c_str());
        Release();
    }
    EndSave();
}

}  // namespace tavrolin
