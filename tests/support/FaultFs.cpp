// An LD_PRELOAD library that makes file operations fail on request, for the failure-injection
// tests. It only touches files inside the folder named by TAVROLIN_FAULT_DIR; TAVROLIN_FAULT
// names the failure:
//   full             every write fails with ENOSPC
//   full-after=N     the first N bytes are written, then writes fail with ENOSPC (a short write
//                    first, as a filling disk does)
//   kill-after=N     the process is killed (SIGKILL) once N bytes have been written
//   stall-after=N    once N bytes have been written, the next write waits for a minute (so that
//                    a test can signal the process in the middle of a save)
//   fsync            fsync and fdatasync fail with EIO
//   close            close of a file written to fails with EIO (as on a network file system)
//   read-only        creating or opening a file for writing, renaming and removing fail with EROFS
//   rename           rename fails with EIO (the data is on disk, the switch never happens)
//   race-save        just before the first rename onto a file, another program saves that file
//                    with a line added (written to a new file renamed over it; a missing file
//                    is made with just that line)
//   race-write       the same, the line written into the file in place
//   read-after=N     the first N bytes are read, then reads fail with EIO (a failing disk)
//   short-writes=N   every write passes on at most N bytes and succeeds (a short write each time)
// Works as root, unlike permission bits.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

enum class Fault {
    None, Full, FullAfter, KillAfter, StallAfter, Fsync, Close, ReadOnly, Rename, ReadAfter, RaceSave, RaceWrite,
    ShortWrites
};

struct Config {
    Fault fault = Fault::None;
    long long limit = 0;
    std::string folder;  // with a trailing '/'
};

const Config& Settings() {
    static const Config config = [] {
        Config c;
        const char* dir = std::getenv("TAVROLIN_FAULT_DIR");
        const char* fault = std::getenv("TAVROLIN_FAULT");
        if (!dir || !*dir || !fault) return c;
        char resolved[PATH_MAX];
        c.folder = ::realpath(dir, resolved) ? resolved : dir;
        if (c.folder.back() != '/') c.folder += '/';
        const std::string f = fault;
        auto number = [&](const char* prefix) { return std::atoll(f.c_str() + std::strlen(prefix)); };
        if (f == "full") c.fault = Fault::Full;
        else if (f.rfind("full-after=", 0) == 0) c.fault = Fault::FullAfter, c.limit = number("full-after=");
        else if (f.rfind("kill-after=", 0) == 0) c.fault = Fault::KillAfter, c.limit = number("kill-after=");
        else if (f.rfind("stall-after=", 0) == 0) c.fault = Fault::StallAfter, c.limit = number("stall-after=");
        else if (f == "fsync") c.fault = Fault::Fsync;
        else if (f == "close") c.fault = Fault::Close;
        else if (f == "read-only") c.fault = Fault::ReadOnly;
        else if (f == "rename") c.fault = Fault::Rename;
        else if (f == "race-save") c.fault = Fault::RaceSave;
        else if (f == "race-write") c.fault = Fault::RaceWrite;
        else if (f.rfind("read-after=", 0) == 0) c.fault = Fault::ReadAfter, c.limit = number("read-after=");
        else if (f.rfind("short-writes=", 0) == 0) c.fault = Fault::ShortWrites, c.limit = number("short-writes=");
        return c;
    }();
    return config;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

bool Inside(const std::string& path) {
    const std::string& folder = Settings().folder;
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

// A path as the folder check needs it: absolute, its folder resolved (the file may not exist).
std::string Absolute(const char* path) {
    if (!path) return {};
    std::string p = path;
    if (p.empty()) return p;
    if (p[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) p = std::string(cwd) + "/" + p;
    }
    const std::size_t slash = p.rfind('/');
    const std::string folder = slash == 0 ? "/" : p.substr(0, slash);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved)) return std::string(resolved) + "/" + p.substr(slash + 1);
    return p;
}

bool PathInside(const char* path) { return Settings().fault != Fault::None && Inside(Absolute(path)); }

bool FdInside(int fd) {
    if (Settings().fault == Fault::None || fd < 0) return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = '\0';
    return Inside(target);
}

long long written = 0;  // bytes written to files inside the folder
long long readSoFar = 0;  // bytes read from files inside the folder

// How many of `count` bytes a write to `fd` may pass on; -1 with errno set when it must fail.
ssize_t Allowed(int fd, std::size_t count) {
    if (!FdInside(fd)) return static_cast<ssize_t>(count);
    const Config& c = Settings();
    switch (c.fault) {
    case Fault::Full:
        errno = ENOSPC;
        return -1;
    case Fault::FullAfter: {
        const long long room = c.limit - written;
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        return static_cast<ssize_t>(std::min<long long>(room, static_cast<long long>(count)));
    }
    case Fault::KillAfter: {
        const long long room = c.limit - written;
        if (room <= 0) ::raise(SIGKILL);
        return static_cast<ssize_t>(std::min<long long>(room, static_cast<long long>(count)));
    }
    case Fault::StallAfter: {
        const long long room = c.limit - written;
        if (room <= 0) {
            ::sleep(60);
            return static_cast<ssize_t>(count);
        }
        return static_cast<ssize_t>(std::min<long long>(room, static_cast<long long>(count)));
    }
    case Fault::ShortWrites:
        return static_cast<ssize_t>(std::min<long long>(c.limit, static_cast<long long>(count)));
    default:
        return static_cast<ssize_t>(count);
    }
}

bool SyncFails(int fd) {
    if (Settings().fault != Fault::Fsync || !FdInside(fd)) return false;
    errno = EIO;
    return true;
}

bool OpensForWriting(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

bool RefuseCreate(const char* path) {
    if (Settings().fault != Fault::ReadOnly || !PathInside(path)) return false;
    errno = EROFS;
    return true;
}

}  // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count) {
    static auto real = Next<ssize_t (*)(int, void*, size_t)>("read");
    if (Settings().fault != Fault::ReadAfter || !FdInside(fd)) return real(fd, buffer, count);
    const long long room = Settings().limit - readSoFar;
    if (room <= 0) {
        errno = EIO;
        return -1;
    }
    const ssize_t n = real(fd, buffer, static_cast<size_t>(std::min<long long>(room, static_cast<long long>(count))));
    if (n > 0) readSoFar += n;
    return n;
}

ssize_t write(int fd, const void* buffer, size_t count) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const ssize_t allowed = Allowed(fd, count);
    if (allowed < 0) return -1;
    const ssize_t n = real(fd, buffer, static_cast<size_t>(allowed));
    if (n > 0 && FdInside(fd)) written += n;
    return n;
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off64_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    const ssize_t allowed = Allowed(fd, count);
    if (allowed < 0) return -1;
    const ssize_t n = real(fd, buffer, static_cast<size_t>(allowed), offset);
    if (n > 0 && FdInside(fd)) written += n;
    return n;
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    return pwrite64(fd, buffer, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt) {
    static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    if (!FdInside(fd)) return real(fd, iov, iovcnt);
    // Written piece by piece so that the byte limits apply.
    ssize_t total = 0;
    for (int i = 0; i < iovcnt; ++i) {
        const ssize_t n = write(fd, iov[i].iov_base, iov[i].iov_len);
        if (n < 0) return total > 0 ? total : -1;
        total += n;
        if (static_cast<size_t>(n) < iov[i].iov_len) break;
    }
    return total;
}

int fsync(int fd) {
    static auto real = Next<int (*)(int)>("fsync");
    return SyncFails(fd) ? -1 : real(fd);
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    return SyncFails(fd) ? -1 : real(fd);
}

int close(int fd) {
    static auto real = Next<int (*)(int)>("close");
    const bool fail = Settings().fault == Fault::Close && FdInside(fd) &&
                      (::fcntl(fd, F_GETFL) & (O_WRONLY | O_RDWR)) != 0;
    const int rc = real(fd);
    if (fail) {
        errno = EIO;
        return -1;
    }
    return rc;
}

}  // extern "C"

namespace {

// The line another program adds in the race faults.
constexpr char kRacingLine[] = "' saved by another program\r\n";

// Another program's save of `path`, once per process, as the race faults ask.
void RaceOnce(const char* path) {
    static bool raced = false;
    const Fault f = Settings().fault;
    if (raced || (f != Fault::RaceSave && f != Fault::RaceWrite) || !PathInside(path)) return;
    if (f == Fault::RaceWrite && ::access(path, F_OK) != 0) return;
    raced = true;
    static auto realRename = Next<int (*)(const char*, const char*)>("rename");
    if (f == Fault::RaceWrite) {
        const int fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd >= 0 && ::write(fd, kRacingLine, sizeof kRacingLine - 1) > 0) ::close(fd);
        return;
    }
    const std::string saved = std::string(path) + ".racing";
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    const int out = ::open(saved.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    char buffer[65536];
    ssize_t n;
    while (in >= 0 && out >= 0 && (n = ::read(in, buffer, sizeof buffer)) > 0) (void)::write(out, buffer, n);
    if (out >= 0) (void)::write(out, kRacingLine, sizeof kRacingLine - 1);
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    realRename(saved.c_str(), path);
}

}  // namespace

extern "C" {

int rename(const char* from, const char* to) {
    static auto real = Next<int (*)(const char*, const char*)>("rename");
    const Fault f = Settings().fault;
    if ((f == Fault::Rename || f == Fault::ReadOnly) && (PathInside(from) || PathInside(to))) {
        errno = f == Fault::Rename ? EIO : EROFS;
        return -1;
    }
    RaceOnce(to);
    return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD) return rename(from, to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    const Fault f = Settings().fault;
    if (fromDir == AT_FDCWD && toDir == AT_FDCWD) {
        if ((f == Fault::Rename || f == Fault::ReadOnly) && (PathInside(from) || PathInside(to))) {
            errno = f == Fault::Rename ? EIO : EROFS;
            return -1;
        }
        RaceOnce(to);
    }
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    static auto real = Next<int (*)(const char*)>("unlink");
    if (RefuseCreate(path)) return -1;
    return real(path);
}

int mkstemp(char* pattern) {
    static auto real = Next<int (*)(char*)>("mkstemp");
    if (RefuseCreate(pattern)) return -1;
    return real(pattern);
}

int mkstemp64(char* pattern) {
    static auto real = Next<int (*)(char*)>("mkstemp64");
    if (RefuseCreate(pattern)) return -1;
    return real(pattern);
}

int mkostemp(char* pattern, int flags) {
    static auto real = Next<int (*)(char*, int)>("mkostemp");
    if (RefuseCreate(pattern)) return -1;
    return real(pattern, flags);
}

int mkostemp64(char* pattern, int flags) {
    static auto real = Next<int (*)(char*, int)>("mkostemp64");
    if (RefuseCreate(pattern)) return -1;
    return real(pattern, flags);
}

int mkdir(const char* path, mode_t mode) {
    static auto real = Next<int (*)(const char*, mode_t)>("mkdir");
    if (RefuseCreate(path)) return -1;
    return real(path, mode);
}

#define TAVROLIN_OPEN(name, ...)                                                   \
    int name(__VA_ARGS__, int flags, ...) {                                        \
        static auto real = Next<int (*)(__VA_ARGS__, int, ...)>(#name);            \
        mode_t mode = 0;                                                           \
        if (flags & (O_CREAT | O_TMPFILE)) {                                       \
            va_list args;                                                          \
            va_start(args, flags);                                                 \
            mode = static_cast<mode_t>(va_arg(args, int));                         \
            va_end(args);                                                          \
        }                                                                          \
        if (OpensForWriting(flags) && RefuseCreate(path)) return -1;               \
        return real(TAVROLIN_OPEN_ARGS, flags, mode);                              \
    }

#define TAVROLIN_OPEN_ARGS path
TAVROLIN_OPEN(open, const char* path)
TAVROLIN_OPEN(open64, const char* path)
#undef TAVROLIN_OPEN_ARGS
#define TAVROLIN_OPEN_ARGS dir, path
TAVROLIN_OPEN(openat, int dir, const char* path)
TAVROLIN_OPEN(openat64, int dir, const char* path)
#undef TAVROLIN_OPEN_ARGS

FILE* fopen(const char* path, const char* mode) {
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen");
    if (mode && std::strpbrk(mode, "wa+") && RefuseCreate(path)) return nullptr;
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static auto real = Next<FILE* (*)(const char*, const char*)>("fopen64");
    if (mode && std::strpbrk(mode, "wa+") && RefuseCreate(path)) return nullptr;
    return real(path, mode);
}

}  // extern "C"
