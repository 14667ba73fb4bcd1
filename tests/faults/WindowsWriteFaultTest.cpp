// Every file the program writes, written while Windows refuses it in each way that can be made for
// real: a file held open by another program (the rename over it fails), a read-only file, a
// folder gone, a name longer than the file system allows. The old file must stay byte for byte,
// no temporary file may be left, and a writer that reports failures names the file.

#include "../support/FileWriters.h"
#include "faults/WriterTable.h"
#include "testing/PortableEnv.h"
#include "testing/WindowsChildProcess.h"

#include "base/PathText.h"
#include "base/Utf8.h"
#include "base/VbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <windows.h>

namespace tavrolin {
namespace {

namespace fs = std::filesystem;
using testing::kWriters;
using testing::Writer;
using testing::WriteOld;

// The writer's raised error, or empty when it returned.
std::string RunWriter(const Writer& writer, const fs::path& file, int variant = 1) {
    std::ostringstream out;
    try {
        EXPECT_EQ(testing::RunFileWriter(writer.arguments(file, variant), out), 0);
    } catch (const VbError& error) {
        return ToUtf8(error.Description());
    }
    return {};
}

std::map<fs::path, std::string> Contents(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[entry.path()] = entry.is_regular_file() ? ReadFileBytes(entry.path()) : "<folder>";
    return files;
}

class WindowsWriteFault : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing::MakeTemporaryFolder("tavrolin-fault-"); }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(folder_);
    }

    fs::path folder_;
};

// Makes the failure on `file`; what it returns undoes it.
struct Failure {
    const char* name;
    std::function<std::function<void()>(const fs::path& file)> make;
};

const Failure kFailures[] = {
    {"held open without sharing its deletion",
     [](const fs::path& file) -> std::function<void()> {
         const HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
         EXPECT_NE(held, INVALID_HANDLE_VALUE);
         return [held] { ::CloseHandle(held); };
     }},
    {"read-only",
     [](const fs::path& file) -> std::function<void()> {
         EXPECT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
         return [file] { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL); };
     }},
};

TEST_F(WindowsWriteFault, EveryFailureLeavesTheOldFileAndIsReportedAsTheWriterSays) {
    for (const Writer& writer : kWriters) {
        const fs::path file = folder_ / writer.name;
        for (const Failure& failure : kFailures) {
            SCOPED_TRACE(std::string(writer.label) + ", " + failure.name);
            WriteOld(writer, file);
            const auto before = Contents(folder_);
            const auto undo = failure.make(file);
            const std::string error = RunWriter(writer, file);
            undo();
            EXPECT_EQ(ReadFileBytes(file), writer.old);
            EXPECT_EQ(Contents(folder_), before) << "a temporary file was left behind";
            if (writer.reports) EXPECT_NE(error.find(PathToUtf8(file)), std::string::npos) << error;
            else EXPECT_EQ(error, "");
            fs::remove(file);
        }
    }
}

TEST_F(WindowsWriteFault, WithoutFailuresEveryWriterChangesItsFile) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.label);
        const fs::path file = folder_ / writer.name;
        WriteOld(writer, file);
        EXPECT_EQ(RunWriter(writer, file), "");
        EXPECT_NE(ReadFileBytes(file), writer.old);
        EXPECT_EQ(Contents(folder_).size(), 1u);
        fs::remove(file);
    }
}

// A folder that is gone, or a name longer than the file system takes: nothing is made, and the
// writers that report name the file.
TEST_F(WindowsWriteFault, AFileThatCannotBeMadeIsReportedAndNothingCreated) {
    const fs::path missing = folder_ / "missing";
    for (const Writer& writer : {kWriters[0], kWriters[2]}) {
        for (const fs::path& file : {missing / writer.name, folder_ / (std::string(300, 'n') + writer.name)}) {
            SCOPED_TRACE(std::string(writer.label) + ", " + PathToUtf8(file).substr(0, 60));
            const std::string error = RunWriter(writer, file);
            // A long name is shortened in the middle of the message.
            const bool named = error.find(PathToUtf8(folder_)) != std::string::npos &&
                               error.find(std::string(writer.name) + "\":") != std::string::npos;
            EXPECT_EQ(named, writer.reports) << error;
            EXPECT_TRUE(fs::is_empty(folder_));
        }
    }
    // A module whose folder was renamed away before the save.
    const Writer& module = kWriters[1];
    fs::create_directory(folder_ / "Project");
    const fs::path file = folder_ / "Project" / module.name;
    WriteOld(module, file);
    std::ostringstream out;
    try {
        testing::RunFileWriter({"module", PathToUtf8(file), "' inserted", "vanish"}, out);
        ADD_FAILURE() << "the module was saved";
    } catch (const VbError& error) {
        EXPECT_NE(ToUtf8(error.Description()).find(PathToUtf8(file)), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder_ / "Project"));
    EXPECT_EQ(ReadFileBytes(folder_ / "Project.gone" / module.name), module.old);
}

// Processes saving the history and the add-in list at the same moment, each through the lock
// that spans processes: every one that ends well keeps its record or key.
TEST_F(WindowsWriteFault, TwentyConcurrentWritersAllKeepTheirChange) {
    constexpr int kCount = 20;
    const Writer& history = kWriters[2];
    const Writer& profile = kWriters[3];
    for (const Writer* writer : {&history, &profile}) {
        SCOPED_TRACE(writer->label);
        const fs::path file = folder_ / writer->name;
        WriteOld(*writer, file);
        std::vector<std::unique_ptr<testing::WindowsChildProcess>> children;
        for (int i = 0; i < kCount; ++i) {
            const std::string key = "Key" + std::to_string(i);
            const std::vector<std::string> arguments = writer == &profile
                ? std::vector<std::string>{"profile", PathToUtf8(file), "Add-Ins32", key, "1"}
                : writer->arguments(file, i);
            std::vector<fs::path> paths;
            for (const std::string& argument : arguments) paths.push_back(PathFromUtf8(argument));
            children.push_back(std::make_unique<testing::WindowsChildProcess>(TAVROLIN_FAULT_DRIVER, paths));
        }
        for (auto& child : children) {
            EXPECT_TRUE(child->AwaitEnd(std::chrono::seconds(60)));
            EXPECT_EQ(child->ExitCode(), 0u);
        }
        testing::ExpectEveryChangeKept(*writer, writer == &profile, ReadFileBytes(file), kCount);
        EXPECT_EQ(Contents(folder_).size(), 1u);
        fs::remove(file);
    }
}

}  // namespace
}  // namespace tavrolin
