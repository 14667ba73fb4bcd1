#pragma once

// Another process that holds locks on a file until it is ended (or its time is up), as another
// program or another Tavrolin would.

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavrolin::testing {

inline bool TakeOfdLock(int fd, short type = F_WRLCK) {
    struct flock request {};
    request.l_type = type;
    request.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &request) == 0;
}

class LockHolderProcess {
public:
    enum Kind {
        WriteLock,             // a writer's lock on the file, and flock on its folder as well
        ReadLock,              // a reader's lock on the file
        FlockOfFileAndFolder,  // flock on a read descriptor of the file and on its folder
    };

    LockHolderProcess(const std::filesystem::path& file, Kind kind, std::optional<uid_t> user = std::nullopt,
                      unsigned seconds = 30) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const std::string path = file.string();
        const std::string folder = file.parent_path().string();
        pid_ = ::fork();
        if (pid_ == 0) {
            // Only async-signal-safe calls: the parent may run threads.
            ::close(ready[0]);
            ::alarm(seconds);
            if (user && (::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(2);
            const int fd = ::open(path.c_str(), kind == WriteLock ? O_WRONLY : O_RDONLY);
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            bool locked = fd >= 0;
            if (kind == WriteLock) locked = locked && TakeOfdLock(fd) && dir >= 0 && ::flock(dir, LOCK_EX) == 0;
            if (kind == ReadLock) locked = locked && TakeOfdLock(fd, F_RDLCK);
            if (kind == FlockOfFileAndFolder)
                locked = locked && ::flock(fd, LOCK_EX) == 0 && dir >= 0 && ::flock(dir, LOCK_EX) == 0;
            const char answer = locked ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char answer = 0;
        ready_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHolderProcess() { End(); }
    LockHolderProcess(const LockHolderProcess&) = delete;
    LockHolderProcess& operator=(const LockHolderProcess&) = delete;

    // Whether it holds its locks.
    bool Ready() const { return ready_; }
    pid_t Pid() const { return pid_; }
    void End() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace tavrolin::testing
