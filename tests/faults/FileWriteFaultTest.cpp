// Every file the program writes, written while the file system fails in each way it can: the old
// file must stay byte for byte, no temporary file may be left behind, and the failure must be
// reported as the writer's behaviour says.

#include "../support/ChildProcess.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace tavrolin {
namespace {

using testing::ChildOptions;
using testing::ChildResult;
using testing::FaultEnvironment;
using testing::FolderContents;
using testing::ReadWhole;
using testing::RunChild;

const std::string kOld = "[Add-Ins32]\r\nOld.Connect=0\r\n";

// One writer of the program, run through the fault driver on the file `path`.
struct Writer {
    const char* name;
    std::vector<std::string> (*arguments)(const std::filesystem::path& path, int variant);
    bool reports;  // a failure is told on standard error naming the file; else it is silent
};

const Writer kWriters[] = {
    {"atomic replace",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"replace", path.string(),
                                         "[Add-Ins32]\r\nNew.Connect=" + std::to_string(variant) + "\r\n"};
     },
     true},
    {"add-in list",
     [](const std::filesystem::path& path, int variant) {
         return std::vector<std::string>{"profile", path.string(), "Add-Ins32", "Tavrolin.Connect",
                                         std::to_string(variant)};
     },
     false},
};

struct Fault {
    const char* name;
    std::string preload;                  // the fault library's failure, or empty
    std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE for the child
    bool killed = false;                  // the child dies mid-write: a temporary file may stay
};

const Fault kFaults[] = {
    {"full disk", "full", {}},
    {"disk fills after part of the data", "full-after=7", {}},
    {"file size limit after part of the data", "", 7},
    {"fsync fails", "fsync", {}},
    {"close fails", "close", {}},
    {"read-only folder", "read-only", {}},
    {"rename fails", "rename", {}},
    {"killed after part of the data", "kill-after=7", {}, true},
};

class FileWriteFault : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-fault-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

// Files of `before` and `after`, leaving out the temporary files a killed writer may leave.
std::map<std::string, std::string> WithoutTemporaries(std::map<std::string, std::string> files) {
    std::erase_if(files, [](const auto& file) { return file.first.starts_with("."); });
    return files;
}

TEST_F(FileWriteFault, EveryFailureLeavesTheOldFileAndIsReportedAsTheWriterSays) {
    for (const Writer& writer : kWriters) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(writer.name) + ", " + fault.name);
            const std::filesystem::path file = folder_ / "vbaddin.ini";
            {
                std::ofstream(file, std::ios::binary) << kOld;
            }
            const auto before = FolderContents(folder_);
            ChildOptions options;
            if (!fault.preload.empty()) options.environment = FaultEnvironment(fault.preload, folder_);
            options.fileSizeLimit = fault.fileSizeLimit;
            std::vector<std::string> argv{TAVROLIN_FAULT_DRIVER};
            for (auto& a : writer.arguments(file, 1)) argv.push_back(a);
            const ChildResult result = RunChild(argv, options);

            EXPECT_EQ(ReadWhole(file), kOld);
            if (fault.killed) {
                EXPECT_EQ(result.status, -SIGKILL);
                EXPECT_EQ(WithoutTemporaries(FolderContents(folder_)), WithoutTemporaries(before));
            } else {
                EXPECT_EQ(FolderContents(folder_), before) << "a temporary file was left behind";
                if (writer.reports) {
                    EXPECT_EQ(result.status, 1);
                    EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
                } else {
                    EXPECT_EQ(result.status, 0);
                    EXPECT_EQ(result.err, "");
                }
            }
            std::filesystem::remove_all(folder_);
            std::filesystem::create_directory(folder_);
        }
    }
}

TEST_F(FileWriteFault, ThePreloadedLibraryOnlyTouchesItsFolder) {
    // The same writer, a file outside the failing folder: it succeeds.
    const std::filesystem::path other = folder_ / "elsewhere";
    const std::filesystem::path failing = folder_ / "failing";
    std::filesystem::create_directories(other);
    std::filesystem::create_directories(failing);
    ChildOptions options;
    options.environment = FaultEnvironment("full", failing);
    const ChildResult result = RunChild({TAVROLIN_FAULT_DRIVER, "replace", (other / "x").string(), "new"}, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadWhole(other / "x"), "new");
}

TEST_F(FileWriteFault, AMissingFolderIsNotCreatedByAReportingWriter) {
    const std::filesystem::path file = folder_ / "missing" / "Class1.cls";
    const ChildResult result = RunChild({TAVROLIN_FAULT_DRIVER, "replace", file.string(), "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));
}

TEST_F(FileWriteFault, ConcurrentWritersLeaveOneWholeVersion) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::filesystem::path file = folder_ / "vbaddin.ini";
        {
            std::ofstream(file, std::ios::binary) << kOld;
        }
        // Each writer's result, written alone, is one acceptable final state.
        std::set<std::string> versions{kOld};
        constexpr int kWriterCount = 8;
        for (int i = 0; i < kWriterCount; ++i) {
            const std::filesystem::path alone = folder_ / ("alone" + std::to_string(i));
            std::ofstream(alone, std::ios::binary) << kOld;
            std::vector<std::string> argv{TAVROLIN_FAULT_DRIVER};
            for (auto& a : writer.arguments(alone, i)) argv.push_back(a);
            ASSERT_EQ(RunChild(argv).status, 0);
            versions.insert(ReadWhole(alone));
            std::filesystem::remove(alone);
        }
        std::vector<std::thread> threads;
        for (int i = 0; i < kWriterCount; ++i) {
            threads.emplace_back([&, i] {
                std::vector<std::string> argv{TAVROLIN_FAULT_DRIVER};
                for (auto& a : writer.arguments(file, i)) argv.push_back(a);
                RunChild(argv);
            });
        }
        for (auto& t : threads) t.join();
        EXPECT_TRUE(versions.contains(ReadWhole(file))) << ReadWhole(file);
        EXPECT_EQ(FolderContents(folder_).size(), 1u) << "a temporary file was left behind";
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace tavrolin
