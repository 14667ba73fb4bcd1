// A history file that fails to read part way: what was not read must not be lost by the save
// that follows.

#include "../support/ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrolin {
namespace {

using testing::ChildOptions;
using testing::FaultEnvironment;
using testing::ReadWhole;
using testing::RunChild;

TEST(HistoryReadFault, AReadErrorMidwayLeavesTheFileWhole) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-readfault-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path file = folder / "tavrolin.INI";
    std::string records;
    for (int i = 0; i < 20000; ++i)
        records += "P" + std::to_string(i) + ";;m_P;;Long;0;0;0;\"record number " + std::to_string(i) + "\"\r\n";
    std::ofstream(file, std::ios::binary) << records;

    ChildOptions options;
    options.environment = FaultEnvironment("read-after=100000", folder);
    const auto result = RunChild({TAVROLIN_FAULT_DRIVER, "history", file.string(), "Added"}, options);
    EXPECT_EQ(result.status, 0) << result.err;  // the store's save is silent
    EXPECT_EQ(ReadWhole(file), records);

    // Without the fault the same run adds its record to all the others.
    EXPECT_EQ(RunChild({TAVROLIN_FAULT_DRIVER, "history", file.string(), "Added"}).status, 0);
    const std::string after = ReadWhole(file);
    EXPECT_TRUE(after.starts_with(records)) << after.size();
    EXPECT_TRUE(after.ends_with("\"Remembered\fwhile the disk failed\"\r\n"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tavrolin
