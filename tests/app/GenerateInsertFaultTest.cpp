// `tavrolin generate --insert` while the file system fails: the module file stays byte for byte,
// no temporary file is left, and the failure is reported with status 1 naming the file.

#include "../support/ChildProcess.h"

#include <gtest/gtest.h>

#include "base/VbError.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::FaultEnvironment;
using testing::FolderContents;
using testing::ReadWhole;
using testing::RunChild;

const std::string kModule =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Class1\"\r\n"
    "Option Explicit\r\n\r\nPublic Sub Work()\r\nEnd Sub\r\n";

TEST(GenerateInsertFault, AFailedSaveLeavesTheModuleAndNamesIt) {
    struct Case {
        const char* name;
        std::string preload;
        std::optional<rlim_t> fileSizeLimit;
    };
    const Case cases[] = {
        {"full disk", "full", {}},        {"disk fills midway", "full-after=40", {}},
        {"file size limit", "", 40},      {"fsync fails", "fsync", {}},
        {"read-only folder", "read-only", {}}, {"rename fails", "rename", {}},
    };
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-insert-fault-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path file = folder / "Class1.cls";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary) << kModule;
        ChildOptions options;
        if (!c.preload.empty()) options.environment = FaultEnvironment(c.preload, folder);
        options.fileSizeLimit = c.fileSizeLimit;
        const ChildResult result =
            RunChild({TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long", "--insert", file.string()}, options);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
        EXPECT_EQ(ReadWhole(file), kModule);
        EXPECT_EQ(FolderContents(folder).size(), 1u) << "a temporary file was left behind";
    }
    // The same command without a failure changes the file: the cases above did fail it.
    std::ofstream(file, std::ios::binary) << kModule;
    const ChildResult result =
        RunChild({TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long", "--insert", file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(ReadWhole(file), kModule);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tavrolin

namespace tavrolin {
namespace {

class GenerateConcurrency : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-concurrent-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        module_ = folder_ / "Class1.cls";
        std::ofstream(module_, std::ios::binary) << kModule;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::filesystem::path module_;
};

std::vector<ChildResult> RunTogether(int count, const std::function<std::vector<std::string>(int)>& argv,
                                     const ChildOptions& options = {}) {
    std::vector<ChildResult> results(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back([&, i] { results[i] = RunChild(argv(i), options); });
    for (auto& t : threads) t.join();
    return results;
}

TEST_F(GenerateConcurrency, TwentyInsertsAndTwentyRemembersAtOnceAllKeepTheirChange) {
    constexpr int kCount = 20;
    const std::filesystem::path history = folder_ / "history" / "tavrolin.INI";
    std::filesystem::create_directory(history.parent_path());
    ChildOptions options;
    options.environment = {{"TAVROLIN_HISTORY", history.string()}};
    const auto results = RunTogether(
        kCount,
        [&](int i) {
            return std::vector<std::string>{TAVROLIN_EXE, "generate", "--name", "P" + std::to_string(i), "--type",
                                            "Long", "--insert", module_.string(), "--remember"};
        },
        options);
    const std::string module = ReadWhole(module_);
    const std::string remembered = ReadWhole(history);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].status, 0) << results[i].err;
        const std::string name = "P" + std::to_string(i);
        EXPECT_NE(module.find("Property Get " + name + "() As Long\r\n"), std::string::npos);
        EXPECT_NE(remembered.find(name + ";"), std::string::npos);
    }
    EXPECT_TRUE(module.starts_with(kModule.substr(0, kModule.find("Option Explicit"))));
    EXPECT_EQ(FolderContents(folder_).size(), 2u) << "a temporary file was left behind";
}

TEST_F(GenerateConcurrency, AnEditSavedBetweenTheReadAndTheSaveIsKeptAndTheInsertRedoneOnIt) {
    // Another Tavrolin holds the file's lock while an editor, which takes no lock, saves the
    // file: the waiting generate has read the old text, finds the file changed and inserts again.
    std::optional<FileLock> held(std::in_place, module_);
    std::thread editor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // generate has read and waits
        ReplaceFileAtomically(module_, kModule + "\r\nPublic Sub Edited()\r\nEnd Sub\r\n");
        held.reset();
    });
    const ChildResult result =
        RunChild({TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long", "--insert", module_.string()});
    editor.join();
    EXPECT_EQ(result.status, 0) << result.err;
    const std::string text = ReadWhole(module_);
    EXPECT_NE(text.find("Public Sub Edited()"), std::string::npos) << text;
    EXPECT_NE(text.find("Property Get Count() As Long"), std::string::npos) << text;
}

TEST_F(GenerateConcurrency, InsertsIntoAFolderTheUserMayWriteButNotReadAllKeepTheirChange) {
    // Root may read any folder: the writers run as another user then.
    constexpr int kCount = 20;
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    const std::filesystem::path folder = folder_ / "write-only";
    std::filesystem::create_directory(folder);
    const std::filesystem::path module = folder / "Class1.cls";
    std::ofstream(module, std::ios::binary) << kModule;
    ChildOptions options;
    // The program placed where the other user can reach it, wherever the checkout is.
    const testing::ProgramForEveryone everyone(TAVROLIN_EXE);
    std::filesystem::path program = TAVROLIN_EXE;
    if (root) {
        ASSERT_FALSE(everyone.Path().empty()) << "cannot place the program where another user can start it";
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(module.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chmod(folder_.c_str(), 0711), 0);
        program = everyone.Path();
        options.user = kNobody;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
    const auto results = RunTogether(
        kCount,
        [&](int i) {
            return std::vector<std::string>{program.string(), "generate", "--name",   "P" + std::to_string(i),
                                            "--type",         "Long",     "--insert", module.string()};
        },
        options);
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    const std::string text = ReadWhole(module);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(results[i].status, 0) << results[i].err;
        const bool inserted = text.find("Property Get P" + std::to_string(i) + "() As Long\r\n") != std::string::npos;
        EXPECT_TRUE(inserted || results[i].status != 0) << "reported done, but not in the file";
        EXPECT_TRUE(inserted);
    }
}

TEST_F(GenerateConcurrency, AHeldLockIsToldAfterASecondAndGivenUpAtTheLimit) {
    const std::filesystem::path history = folder_ / "tavrolin.INI";
    const std::string remembered = "Count;;m_Count;0;Long;0;0;0;\r\n";
    std::ofstream(history, std::ios::binary) << remembered;
    const struct {
        const char* name;
        std::filesystem::path locked;
        std::vector<std::string> arguments;
    } cases[] = {
        {"insert", module_, {"--name", "Total", "--type", "Long", "--insert", module_.string()}},
        {"remember", history, {"--name", "Total", "--type", "Long", "--remember"}},
    };
    ChildOptions options;
    options.environment = {{"TAVROLIN_HISTORY", history.string()}, {"TAVROLIN_LOCK_TIMEOUT", "2"}};
    options.timeoutSeconds = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileLock held(c.locked);
        std::vector<std::string> argv{TAVROLIN_EXE, "generate"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const auto start = std::chrono::steady_clock::now();
        const ChildResult result = RunChild(argv, options);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(result.status, 1) << result.err;
        const std::string lock = "the lock on \"" + c.locked.string() + "\", held by process " + std::to_string(::getpid());
        EXPECT_NE(result.err.find("tavrolin: waiting for " + lock + " (app_tests); giving up after 2 s"),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find("Gave up after 2 s waiting for " + lock), std::string::npos) << result.err;
        EXPECT_GE(took, std::chrono::seconds(2));
        EXPECT_EQ(ReadWhole(module_), kModule);
        EXPECT_EQ(ReadWhole(history), remembered);
    }
}

TEST_F(GenerateConcurrency, AnotherProgramsSaveJustBeforeTheSwitchIsKeptAndTheInsertRedoneOnIt) {
    // The editor takes no lock and saves in the last moment: by a new file, or into the file.
    for (const char* race : {"race-save", "race-write"}) {
        SCOPED_TRACE(race);
        std::ofstream(module_, std::ios::binary) << kModule;
        ChildOptions options;
        options.environment = FaultEnvironment(race, folder_);
        const ChildResult result = RunChild(
            {TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long", "--insert", module_.string()}, options);
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string text = ReadWhole(module_);
        EXPECT_NE(text.find("' saved by another program\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Property Get Count() As Long"), std::string::npos) << text;
        EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
    }
}

// A module large enough to be mapped and scanned in parts, each of whose procedures is named
// after `tag`; versions with different tags have different line counts.
std::string LargeModule(const std::string& tag) {
    std::string text = kModule;
    for (int i = 0; text.size() < (6u << 20); ++i)
        text += "Public Sub " + tag + std::to_string(i) + "()\r\n    x = " + std::to_string(i) + "\r\nEnd Sub\r\n";
    return text;
}

TEST_F(GenerateConcurrency, AModuleRewrittenInPlaceWhileItIsReadIsToldAsChanged) {
    // Another program writes the file again and again in place (truncated, then written), so
    // that a mapping shows bytes of both versions. Every run ends on its own, and fails only
    // with the changed-on-disk error, or inserts.
    const std::string versions[] = {LargeModule("A"), LargeModule("Bee")};
    std::ofstream(module_, std::ios::binary) << versions[0];
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int k = 0; !stop; ++k) std::ofstream(module_, std::ios::binary) << versions[k % 2];
    });
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        ChildOptions options;
        options.timeoutSeconds = 30;
        const ChildResult result = RunChild(
            {TAVROLIN_EXE, "generate", "--name", "P" + std::to_string(i), "--type", "Long", "--insert", module_.string()},
            options);
        if (result.status != 0) {
            EXPECT_EQ(result.status, 1) << result.err;
            EXPECT_NE(result.err.find("[ErrorCode = " + std::to_string(vberr::FileChangedOnDisk) + "]"), std::string::npos)
                << result.err;
        }
    }
    stop = true;
    writer.join();
}

TEST_F(GenerateConcurrency, OutOfMemoryForAHugeModuleIsReportedNamingIt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address space limit does not go with a sanitizer's shadow memory";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    GTEST_SKIP() << "an address space limit does not go with a sanitizer's shadow memory";
#endif
#endif
    {
        std::ofstream out(module_, std::ios::binary);
        out << kModule;
        const std::string line = "' " + std::string(200, 'x') + "\r\n";
        for (int i = 0; i < 1'000'000; ++i) out << line;  // about 200 MB
    }
    // The smallest address space the program starts in (it differs between builds and
    // machines), and 64 MiB more: far less than the module needs.
    ChildOptions options;
    for (rlim_t mib = 32; mib <= 4096; mib += 16) {
        options.memoryLimit = mib << 20;
        if (RunChild({TAVROLIN_EXE, "--version"}, options).status == 0) break;
    }
    *options.memoryLimit += rlim_t{64} << 20;
    const ChildResult result =
        RunChild({TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long", "--insert", module_.string()}, options);
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.err.find(module_.string()), std::string::npos) << result.err;
    EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
}

}  // namespace
}  // namespace tavrolin
