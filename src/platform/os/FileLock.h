#pragma once

#include "platform/os/FileHandle.h"

#include <filesystem>
#include <sys/types.h>
#include <utility>

namespace tavrolin {

// What a FileLock does when its file does not exist: lock nothing (a module, which a save must
// find), or create it empty and lock that (a history or add-in list that is about to be written);
// a created file that is still empty when the lock ends is removed again.
enum class LockMissing { Skip, Create };

// Exclusive advisory lock for a read-modify-write of `file`, taken before the read and held
// until after the rename. Every Tavrolin process takes the same lock.
//
// On POSIX the lock is an open file description lock (F_OFD_SETLK, F_WRLCK) on the real file (symlinks
// resolved) opened for writing: only someone who may write the file can hold it, and a read lock
// someone else holds is no writer's, so it is not waited for (the save goes on unlocked, and its
// changed-on-disk check still applies). The atomic replace renames a new inode over the file, so
// a lock granted after a wait is kept only while the path still names the locked inode; else it
// is taken again on the new one. On Windows it is a named mutex of the session, named after the
// file's full path (symlinks resolved, letter case folded), which the replace leaves alone; a
// file the user cannot write raises the save's error before it is taken. No lock file is left
// beside the user's files.
//
// While another process holds the lock, the wait is shown through the thread's LockWaitView
// (standard error when none is installed) and ends at LockWaitLimit() or when the view stops it:
// then VbError 70 naming the file and, where the system tells it, the holder.
// Other failures: a file that cannot be opened for writing raises the error the save would
// ("Cannot write ..."), a file system without locks "Cannot lock ...". A file that is not a
// regular file, or cannot be looked at, is not locked: the read or the save tells why.
// Locks of one file nest within a thread (the outer one holds it); other threads wait.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file, LockMissing missing = LockMissing::Skip);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether this lock holds (or shares, nested) the file's lock.
    bool Held() const { return held_; }

    // The real file opened for writing, to be locked; fd -1 when there is nothing to lock.
    struct Opened {
        FileHandle fd = kNoFile;
        bool created = false;
        bool retry = false;  // the file appeared, vanished or was replaced meanwhile
    };

private:
    void Take(const std::filesystem::path& file, LockMissing missing, Opened& opened);

    bool held_ = false;
#ifdef _WIN32
    void* mutex_ = nullptr;
#else
    std::pair<dev_t, ino_t> key_{};
#endif
};

}  // namespace tavrolin
