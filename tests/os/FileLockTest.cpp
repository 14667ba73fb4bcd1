#include "platform/os/FileLock.h"
#include "platform/os/FileStamp.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tavrolin;

namespace {

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::temp_directory_path() / (std::string("tavrolin-lock-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Whether another process could take the folder lock now.
bool FolderIsFree(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(FileLock, HoldsTheRealFilesFolderAcrossNestingAndReleasesIt) {
    const fs::path dir = FreshFolder("nest");
    fs::create_directories(dir / "real");
    fs::create_symlink(dir / "real" / "m.cls", dir / "link.cls");
    {
        FileLock outer(dir / "link.cls");
        EXPECT_FALSE(FolderIsFree(dir / "real"));
        EXPECT_TRUE(FolderIsFree(dir));
        {
            FileLock inner(dir / "real" / "other.cls");  // same folder, same thread: no deadlock
            EXPECT_FALSE(FolderIsFree(dir / "real"));
        }
        EXPECT_FALSE(FolderIsFree(dir / "real"));
    }
    EXPECT_TRUE(FolderIsFree(dir / "real"));
    fs::remove_all(dir);
}

TEST(FileLock, AnotherThreadWaitsAndAMissingFolderIsLeftMissing) {
    const fs::path dir = FreshFolder("thread");
    std::atomic<bool> entered{false};
    std::thread other;
    {
        { FileLock missing(dir / "new" / "history.ini"); }
        EXPECT_FALSE(fs::exists(dir / "new"));
        FileLock lock(dir / "history.ini");
        other = std::thread([&] {
            FileLock second(dir / "history.ini");
            entered = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(entered);
    }
    other.join();
    EXPECT_TRUE(entered);
    fs::remove_all(dir);
}

TEST(FileStamp, SeesReplaceRewriteAndSameSizeEdit) {
    const fs::path dir = FreshFolder("stamp");
    const fs::path file = dir / "m.bas";
    EXPECT_FALSE(StampOf(file).exists);
    EXPECT_EQ(StampOf(file), StampOf(dir / "missing"));
    std::ofstream(file) << "abc";
    const FileStamp before = StampOf(file);
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(before.size, 3);
    EXPECT_EQ(before, StampOf(file));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(file) << "xyz";  // same size, same inode
    EXPECT_NE(before, StampOf(file));
    const FileStamp rewritten = StampOf(file);
    ReplaceFileAtomically(file, "xyz");  // new inode
    EXPECT_NE(rewritten, StampOf(file));
    fs::remove_all(dir);
}

TEST(ResolveSymlinks, FollowsChainsRelativeToEachLinkAndStopsOnLoops) {
    const fs::path dir = FreshFolder("resolve");
    fs::create_directories(dir / "a" / "b");
    fs::create_symlink("b/target.cls", dir / "a" / "l1");
    fs::create_symlink("a/l1", dir / "l2");
    EXPECT_EQ(ResolveSymlinks(dir / "l2"), dir / "a" / "b" / "target.cls");  // dangling is fine
    EXPECT_EQ(ResolveSymlinks(dir / "plain"), dir / "plain");
    fs::create_symlink("loop2", dir / "loop1");
    fs::create_symlink("loop1", dir / "loop2");
    EXPECT_ANY_THROW(ResolveSymlinks(dir / "loop1"));
    fs::remove_all(dir);
}
