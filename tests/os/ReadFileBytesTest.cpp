#include "base/VbError.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include "testing/PortableEnv.h"

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavrolin {
namespace {

// A file over the limit is refused before it is read, naming the file, its size and the limit;
// one of exactly the limit is read.
TEST(ReadFileBytes, AFileOverItsLimitIsRefusedNamingItsSize) {
    const std::filesystem::path folder = testing::MakeTemporaryFolder();
    const std::filesystem::path file = folder / u8"Gro\u00DF.cls";
    std::ofstream(file, std::ios::binary) << "0123456789";
    EXPECT_EQ(ReadFileBytesAtMost(file, 10, "a module can hold"), "0123456789");
    EXPECT_EQ(ReadFileBytesAtMost(file, 10, "a module can hold", FileReading::Map).View(), "0123456789");
    try {
        ReadFileBytesAtMost(file, 9, "a module can hold");
        ADD_FAILURE() << "the file was read";
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::OutOfMemory);
        const std::string text = ToUtf8(error.Description());
        EXPECT_NE(text.find("Gro\xC3\x9F.cls"), std::string::npos) << text;
        EXPECT_NE(text.find("it is 10 bytes, more than a module can hold (9 bytes)"), std::string::npos) << text;
    }
    std::filesystem::remove_all(folder);
}

// Windows has no FIFO in the file system nor /dev/zero; its devices (NUL and the like) are
// refused in WindowsFilesTest.
#ifndef _WIN32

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

#endif

}  // namespace
}  // namespace tavrolin
