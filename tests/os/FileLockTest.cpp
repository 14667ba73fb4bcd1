#include "platform/os/FileLock.h"
#include "platform/os/FileStamp.h"
#include "platform/os/Files.h"
#include "platform/os/LockWait.h"
#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "testing/PortableEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#ifdef _WIN32
#include "testing/WindowsChildProcess.h"
#else
#include "../support/ChildProcess.h"
#include "testing/LockHolderProcess.h"

#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace tavrolin;

namespace {

fs::path FreshFolder(const char* name) {
    return tavrolin::testing::MakeTemporaryFolder(std::string("tavrolin-lock-") + name + "-");
}

class ScopedLockTimeout {
public:
    explicit ScopedLockTimeout(const char* seconds) { tavrolin::testing::SetEnv("TAVROLIN_LOCK_TIMEOUT", seconds); }
    ~ScopedLockTimeout() { tavrolin::testing::SetEnv("TAVROLIN_LOCK_TIMEOUT", nullptr); }
};

// Records what a wait showed; stops it once it has lasted `stopAfter`.
class RecordingView : public LockWaitView {
public:
    explicit RecordingView(std::chrono::milliseconds stopAfter) : stopAfter_(stopAfter) {}
    bool Waiting(const LockWaitState& state) override {
        ++calls;
        last = state;
        return state.Waited < stopAfter_;
    }
    void Ended() override { ++ended; }

    int calls = 0;
    int ended = 0;
    LockWaitState last;

private:
    std::chrono::milliseconds stopAfter_;
};

}  // namespace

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

namespace {

#ifdef _WIN32
// Another process holding the file's lock: another Tavrolin, ended at once as a crash would be.
class OtherLockHolder {
public:
    explicit OtherLockHolder(const fs::path& file)
        : ready_(file.parent_path() / "ready"), child_(TAVROLIN_LOCK_AND_WAIT, {file, ready_}) {}
    bool Ready() const { return child_.Started() && tavrolin::testing::WindowsChildProcess::AwaitFile(ready_); }
    void End() { child_.End(); }
    // How a wait names it after the file: not at all, the system does not tell who holds a mutex.
    std::string Named() const { return "\""; }
    std::optional<pid_t> Pid() const { return std::nullopt; }

private:
    fs::path ready_;
    tavrolin::testing::WindowsChildProcess child_;
};
#else
class OtherLockHolder {
public:
    explicit OtherLockHolder(const fs::path& file) : holder_(file, tavrolin::testing::LockHolderProcess::WriteLock) {}
    bool Ready() const { return holder_.Ready(); }
    void End() { holder_.End(); }
    std::string Named() const { return "\", held by process " + std::to_string(holder_.Pid()); }
    std::optional<pid_t> Pid() const { return holder_.Pid(); }

private:
    tavrolin::testing::LockHolderProcess holder_;
};
#endif

}  // namespace

TEST(FileLock, AWaitIsShownWithItsHolderAndEndsAtTheLimitOrWhenStopped) {
    const fs::path dir = FreshFolder("wait");
    const fs::path file = dir / u8"locked \u00E9 \u0416.cls";
    std::ofstream(file) << "x";
    const ScopedLockTimeout limit("1.5");
    OtherLockHolder holder(file);
    ASSERT_TRUE(holder.Ready());
    const struct {
        const char* name;
        std::chrono::milliseconds stopAfter;
        const char* message;
        std::chrono::milliseconds atLeast, below;
    } cases[] = {
        {"given up", std::chrono::milliseconds(60'000), "Gave up after 1.5 s waiting for the lock on \"",
         std::chrono::milliseconds(1'500), std::chrono::milliseconds(10'000)},
        {"stopped", std::chrono::milliseconds(1'100), "Stopped waiting for the lock on \"",
         std::chrono::milliseconds(1'100), std::chrono::milliseconds(1'500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingView view(c.stopAfter);
        const LockWaitScope scope(view);
        const auto start = std::chrono::steady_clock::now();
        try {
            FileLock lock(file);
            ADD_FAILURE() << "the lock was taken";
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::PermissionDenied);
            const std::string text = ToUtf8(error.Description());
            EXPECT_NE(text.find(c.message + PathToUtf8(file) + holder.Named()), std::string::npos) << text;
            EXPECT_NE(text.find("nothing was changed"), std::string::npos) << text;
        }
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, c.atLeast);
        EXPECT_LT(took, c.below);
        EXPECT_GT(view.calls, 10) << "the view is given the wait in short steps";
        EXPECT_EQ(view.ended, 1);
        EXPECT_EQ(view.last.Holder.has_value(), holder.Pid().has_value());
        if (view.last.Holder && holder.Pid()) {
            EXPECT_EQ(view.last.Holder->Pid, *holder.Pid());
        }
        EXPECT_EQ(view.last.Limit, std::chrono::milliseconds(1'500));
    }
    holder.End();  // the system lets a dead holder's lock go
    EXPECT_TRUE(FileLock(file).Held());
    fs::remove_all(dir);
}

namespace {

// Whether another process could take the file's lock now.
#ifdef _WIN32
bool FileIsFree(const fs::path& file) {
    const ScopedLockTimeout limit("0.2");
    tavrolin::testing::WindowsChildProcess child(TAVROLIN_LOCK_AND_WAIT, {file, "--try"});
    EXPECT_TRUE(child.AwaitEnd());
    const DWORD code = child.ExitCode();
    EXPECT_TRUE(code == 0 || code == 4) << code;  // took it, or gave up waiting
    return code == 0;
}
#else
bool FileIsFree(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(file.c_str(), O_WRONLY);
        _exit(fd >= 0 && tavrolin::testing::TakeOfdLock(fd) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#endif

}  // namespace

TEST(FileLock, AMissingFileIsCreatedOnlyWhenAskedAndRemovedWhenNobodyWroteIt) {
    const fs::path dir = FreshFolder("missing");
    const fs::path file = dir / "history.ini";
    {
        FileLock skipped(file);
        EXPECT_FALSE(skipped.Held());
        EXPECT_FALSE(fs::exists(file));
    }
    {
        FileLock created(file, LockMissing::Create);
        EXPECT_TRUE(created.Held());
        EXPECT_FALSE(FileIsFree(file));
    }
    EXPECT_FALSE(fs::exists(file)) << "left empty: removed again";
    {
        FileLock created(file, LockMissing::Create);
        ReplaceFileAtomically(file, "saved");
    }
    EXPECT_EQ(ReadFileBytes(file), "saved");
    {
        FileLock inMissingFolder(dir / "new" / "history.ini", LockMissing::Create);
        EXPECT_FALSE(inMissingFolder.Held());
    }
    EXPECT_FALSE(fs::exists(dir / "new"));
    fs::remove_all(dir);
}

TEST(FileLock, AWaiterTakesTheLockOfTheFileThatReplacedTheOneItWaitedFor) {
    const fs::path dir = FreshFolder("thread");
    const fs::path file = dir / "m.cls";
    std::ofstream(file) << "old";
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::thread other;
    {
        FileLock lock(file);
        other = std::thread([&] {
            FileLock second(file);
            entered = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(entered);
        ReplaceFileAtomically(file, "new");  // on POSIX a new inode: the waiter held the old one's lock
    }
    for (int i = 0; i < 1000 && !entered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(entered);
    EXPECT_FALSE(FileIsFree(file)) << "the waiter must hold the lock of the file now there";
    release = true;
    other.join();
    EXPECT_TRUE(FileIsFree(file));
    fs::remove_all(dir);
}

#ifndef _WIN32
// The locks of POSIX: open file description locks on the real file behind a symbolic link,
// readers' locks of other kinds and users, the links themselves.
using tavrolin::testing::LockHolderProcess;

TEST(FileLock, HoldsTheRealFileAcrossNestingAndReleasesIt) {
    const fs::path dir = FreshFolder("nest");
    fs::create_directories(dir / "real");
    std::ofstream(dir / "real" / "m.cls") << "x";
    std::ofstream(dir / "real" / "other.cls") << "y";
    fs::create_symlink(dir / "real" / "m.cls", dir / "link.cls");
    {
        FileLock outer(dir / "link.cls");
        EXPECT_TRUE(outer.Held());
        EXPECT_FALSE(FileIsFree(dir / "real" / "m.cls"));
        EXPECT_TRUE(FileIsFree(dir / "real" / "other.cls"));  // files, not folders
        {
            FileLock inner(dir / "real" / "m.cls");  // same file, same thread: no deadlock
            EXPECT_TRUE(inner.Held());
        }
        EXPECT_FALSE(FileIsFree(dir / "real" / "m.cls"));
    }
    EXPECT_TRUE(FileIsFree(dir / "real" / "m.cls"));
    fs::remove_all(dir);
}

TEST(FileLock, OnlySomeoneWhoMayWriteTheFileCanHoldItsLock) {
    // Readers' locks of every kind, by another user where we can: none makes the writer wait.
    const ScopedLockTimeout limit("3");
    const std::optional<uid_t> nobody = ::geteuid() == 0 ? std::optional<uid_t>(65534) : std::nullopt;
    const struct {
        LockHolderProcess::Kind kind;
        bool held;  // the writer holds the lock; else it goes on without it
    } cases[] = {{LockHolderProcess::FlockOfFileAndFolder, true}, {LockHolderProcess::ReadLock, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const fs::path dir = FreshFolder("reader");
        fs::permissions(dir, fs::perms(0755));
        const fs::path file = dir / "m.cls";
        std::ofstream(file) << "x";
        fs::permissions(file, fs::perms(0644));
        LockHolderProcess reader(file, c.kind, nobody);
        ASSERT_TRUE(reader.Ready());
        auto taken = std::async(std::launch::async, [&] {
            FileLock lock(file);
            return lock.Held();
        });
        const bool done = taken.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        EXPECT_TRUE(done) << "the writer waited for a reader";
        reader.End();  // lets a waiting writer go on
        bool held = false;
        EXPECT_NO_THROW(held = taken.get());
        EXPECT_EQ(held, c.held);
        fs::remove_all(dir);
    }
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
#endif
