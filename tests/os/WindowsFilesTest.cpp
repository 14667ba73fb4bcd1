// The Windows side of the os layer: names beyond the ANSI code page, the stamp, read-only files,
// files held open by another program, the history's place.
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramFile.h"

#include "base/Utf8.h"
#include "base/VbError.h"
#include "testing/PortableEnv.h"
#include "testing/WindowsChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>
#include <windows.h>

namespace tavrolin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WindowsFiles : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing::MakeTemporaryFolder(); }
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(folder_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder_);
    }
    fs::path File(const std::u8string& name) const { return folder_ / name; }
    std::string Message(const std::function<void()>& action) {
        try {
            action();
        } catch (const VbError& error) {
            return ToUtf8(error.Description());
        }
        return {};
    }
    std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
};

TEST_F(WindowsFiles, NamesBeyondTheAnsiCodePageAreWrittenAndReadAsGiven) {
    const fs::path file = File(u8"M\u00FCller \u20AC \u0416.bas");
    ReplaceFileAtomically(file, "Attribute VB_Name = \"M\"\r\n");
    ReplaceFileAtomically(file, "second\r\n");
    EXPECT_EQ(ReadFileBytes(file), "second\r\n");
    EXPECT_NE(::GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(Entries(), 1u);  // no temporary file left
}

TEST_F(WindowsFiles, DevicesAndFoldersAreRefusedAsNoRegularFile) {
    for (const char* device : {"NUL", "nul.bas", "NUL:"}) {
        const std::string message = Message([&] { ReadFileBytes(device); });
        EXPECT_NE(message.find("not a regular file"), std::string::npos) << device << ": " << message;
    }
    EXPECT_NE(Message([&] { ReadFileBytes(folder_); }).find("Cannot read"), std::string::npos);
    EXPECT_NE(Message([&] { ReplaceFileAtomically(folder_, "x"); }).find("Cannot write"), std::string::npos);
}

TEST_F(WindowsFiles, TheStampIsTheSameHoweverTheFileWasOpened) {
    const fs::path file = File(u8"stamp.bas");
    const FileStamp written = ReplaceFileAtomically(file, "one\r\n");
    FileStamp opened;
    CloseFile(OpenRegularFile(file, &opened));
    EXPECT_TRUE(written.exists);
    EXPECT_EQ(written, StampOf(file));
    EXPECT_EQ(opened, StampOf(file));
    // A save that finds the stamp it read goes through; one that finds another refuses.
    ReplaceFileAtomically(file, "two\r\n", &opened);
    EXPECT_TRUE(IsFileChangedError(VbError(vberr::FileChangedOnDisk, u"")));
    EXPECT_NE(Message([&] { ReplaceFileAtomically(file, "three\r\n", &opened); }).find("another program changed"),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(file), "two\r\n");
}

TEST_F(WindowsFiles, AReadOnlyFileIsRefusedAndKept) {
    const fs::path file = File(u8"read-only.bas");
    ReplaceFileAtomically(file, "kept\r\n");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_NE(Message([&] { ReplaceFileAtomically(file, "lost\r\n"); }).find("Permission denied"), std::string::npos);
    EXPECT_NE(Message([&] { FileLock lock(file); }).find("Cannot write"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(file), "kept\r\n");
    EXPECT_EQ(Entries(), 1u);
}

// Another program holds the file open without sharing its deletion (as some editors and virus
// scanners do): the save retries for a while, and goes through when the file is let go.
TEST_F(WindowsFiles, AFileHeldOpenIsRetriedThenNamedInTheMessage) {
    const fs::path file = File(u8"held.bas");
    ReplaceFileAtomically(file, "kept\r\n");
    const auto hold = [&] {
        return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE held = hold();
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    const std::string message = Message([&] { ReplaceFileAtomically(file, "lost\r\n"); });
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_NE(message.find("held.bas"), std::string::npos) << message;
    EXPECT_NE(message.find("another program has the file open"), std::string::npos) << message;
    ::CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(file), "kept\r\n");
    EXPECT_EQ(Entries(), 1u);

    held = hold();
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        ::CloseHandle(held);
    });
    EXPECT_EQ(Message([&] { ReplaceFileAtomically(file, "saved\r\n"); }), "");
    release.join();
    EXPECT_EQ(ReadFileBytes(file), "saved\r\n");
}

TEST_F(WindowsFiles, ALockNestsInItsThreadAndWaitsInAnother) {
    const fs::path file = File(u8"locked \u00E9.bas");
    ReplaceFileAtomically(file, "x\r\n");
    testing::SetEnv("TAVROLIN_LOCK_TIMEOUT", "0.3");
    {
        const FileLock outer(file);
        const FileLock inner(file);
        EXPECT_TRUE(outer.Held() && inner.Held());
        std::string other;
        std::thread([&] { other = Message([&] { FileLock lock(file); }); }).join();
        EXPECT_NE(other.find("Gave up after 0.3 s waiting for the lock on"), std::string::npos) << other;
    }
    std::thread([&] { EXPECT_TRUE(FileLock(file).Held()); }).join();
    testing::SetEnv("TAVROLIN_LOCK_TIMEOUT", nullptr);
    EXPECT_EQ(Entries(), 1u);  // no lock file beside it
}

TEST_F(WindowsFiles, TheHistoryLivesBesideTheProgramOrInTheRoamingFolder) {
    testing::SetEnv("APPDATA", folder_.string().c_str());
    const fs::path program = "C:/Tools/tavrolin.exe";
    EXPECT_EQ(DefaultHistoryFile(program, true), fs::path("C:/Tools") / "tavrolin.INI");
    EXPECT_EQ(DefaultHistoryFile(program, false), folder_ / "Tavrolin" / "tavrolin.INI");
    ::_wputenv_s(L"TAVROLIN_HISTORY", (folder_ / u8"h\u00E4.INI").c_str());
    EXPECT_EQ(HistoryFilePath().filename(), fs::path(u8"h\u00E4.INI"));
    testing::SetEnv("TAVROLIN_HISTORY", nullptr);
}

// Ctrl+C in the middle of a save: the temporary file goes. (Ctrl+Break and a closed console
// window reach the same handler; Wine does not send Ctrl+Break to a process group.)
TEST_F(WindowsFiles, ACtrlCMidwayLeavesNoTemporaryFile) {
    const fs::path file = File(u8"stopped \u00FC.bas");
    const fs::path ready = folder_ / "ready";
    testing::WindowsChildProcess child(TAVROLIN_SAVE_AND_WAIT, {file, ready}, true);
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.AwaitFile(ready));
    EXPECT_EQ(Entries(), 2u);  // the mark and the temporary file
    // The event goes to every process of the child's console; this one ignores it.
    ::FreeConsole();
    ASSERT_TRUE(::AttachConsole(child.Id()));
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    EXPECT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    EXPECT_TRUE(child.AwaitEnd());
    child.End();
    ::FreeConsole();
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    fs::remove(ready);
    EXPECT_EQ(Entries(), 0u);
}

}  // namespace
}  // namespace tavrolin
