#include "base/VbError.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrolin {
namespace {

// A project may name any path as a component: a device or a pipe must be refused with a message
// naming it, not read until memory runs out or waited on forever.
TEST(ReadFileBytes, RefusesFilesThatAreNotRegularFiles) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-fifo-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const std::filesystem::path fifo = folder / "Class1.cls";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {std::filesystem::path("/dev/zero"), fifo}) {
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << path << " was read";
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::PathFileAccessError);
            EXPECT_NE(ToUtf8(error.Description()).find(path.string()), std::string::npos);
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tavrolin
