#pragma once

#include <filesystem>

namespace tavrolin {

// Exclusive advisory lock for a read-modify-write of `file`, taken before the read and held
// until after the rename; blocks until it is free. Every Tavrolin process takes the same lock.
//
// The lock is flock() on the folder that holds the real file (symlinks resolved), not on the
// file: the atomic replace renames a new inode over the file, so a lock on the old inode would
// let a second writer in at once. The folder's inode stays across the rename, needs no lock
// file left beside the user's files, and every file written in it is replaced the same way.
// Writers of different files in one folder wait for each other, which costs nothing here.
// Locks of one folder nest within a thread (the outer one holds it); other threads wait.
// A writer that creates the folder creates it before taking the lock: a missing folder is not
// created here (a save into it must fail) and is not locked. Where the folder cannot be opened
// or its file system has no flock, the writer goes on unlocked, and the changed-on-disk check
// of the save still applies.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace tavrolin
