// `tavrolin generate --insert` while the file system fails: the module file stays byte for byte,
// no temporary file is left, and the failure is reported with status 1 naming the file.

#include "../support/ChildProcess.h"

#include <gtest/gtest.h>

#include <fstream>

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
