#include "base/VbError.h"
#include "platform/os/FileBytes.h"
#include "platform/os/Files.h"

#include "testing/PortableEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrolin {
namespace {

namespace fs = std::filesystem;

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = testing::MakeTemporaryFolder("tavrolin-filebytes-"); }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path folder_;
};

// Windows reads every file: a mapping's in-page errors would need a guard around each look at it.
#ifdef _WIN32
constexpr bool kLargeFilesAreMapped = false;
#else
constexpr bool kLargeFilesAreMapped = true;
#endif

// Two MiB of numbered lines: large enough to be mapped.
std::string LargeText() {
    std::string text;
    for (int i = 0; text.size() < (2u << 20); ++i) text += "Line " + std::to_string(i) + "\r\n";
    return text;
}

TEST_F(FileBytesTest, ALargeFileIsMappedAndASmallOneRead) {
    const std::string large = LargeText();
    for (const auto& [bytes, mapped] : std::vector<std::pair<std::string, bool>>{{large, kLargeFilesAreMapped}, {"small\r\n", false}, {"", false}}) {
        FileStamp stamp;
        const FileBytes read = ReadFileBytes(Write("file.txt", bytes), FileReading::Map, &stamp);
        EXPECT_EQ(read.View(), bytes);
        EXPECT_EQ(read.Mapped(), mapped);
        EXPECT_TRUE(read.Intact());
        EXPECT_EQ(stamp.size, static_cast<std::int64_t>(bytes.size()));
        const FileBytes copied = ReadFileBytes(folder_ / "file.txt", FileReading::Copy);
        EXPECT_FALSE(copied.Mapped());
        EXPECT_EQ(copied.View(), bytes);
    }
}

#ifndef _WIN32
// The mappings of POSIX: cut short or written into under them, and the copy from them.

// Another program truncating the file must not end the process: the mapping reads as zeros and
// says so.
TEST_F(FileBytesTest, AFileCutShortUnderItsMappingReadsAsZerosAndIsNotIntact) {
    const fs::path path = Write("cut.txt", LargeText());
    const FileBytes bytes = ReadFileBytes(path, FileReading::Map);
    ASSERT_TRUE(bytes.Mapped());
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(bytes.View().back(), '\0');
    EXPECT_FALSE(bytes.Intact());
    // A mapping made afterwards is guarded afresh.
    const fs::path other = Write("other.txt", LargeText());
    const FileBytes next = ReadFileBytes(other, FileReading::Map);
    EXPECT_TRUE(next.Intact());
    EXPECT_EQ(next.View().substr(0, 8), "Line 0\r\n");
}

// Bytes written into the file in place show through a mapping: no longer what was read.
TEST_F(FileBytesTest, AFileWrittenIntoUnderItsMappingIsNotIntact) {
    const fs::path path = Write("written.txt", LargeText());
    const FileBytes bytes = ReadFileBytes(path, FileReading::Map);
    ASSERT_TRUE(bytes.Mapped());
    EXPECT_TRUE(bytes.Intact());
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "Xine", 4, 0), 4);
    ::close(fd);
    EXPECT_EQ(bytes.View().substr(0, 4), "Xine");
    EXPECT_FALSE(bytes.Intact());
    // Renamed away or replaced by another file, the mapped one keeps its bytes: still intact.
    const FileBytes other = ReadFileBytes(Write("other.txt", LargeText()), FileReading::Map);
    fs::rename(folder_ / "other.txt", folder_ / "moved.txt");
    Write("other.txt", "new\r\n");
    EXPECT_TRUE(other.Intact());
}

// A file rewritten from a mapping of itself: runs of the mapping are copied from the file, the
// rest written, and the result is the pieces in order.
TEST_F(FileBytesTest, AReplacementCopiesRunsOfItsMappedSourceAndKeepsTheOrder) {
    const std::string text = LargeText();
    const fs::path path = Write("module.txt", text);
    FileStamp stamp;
    const FileBytes bytes = ReadFileBytes(path, FileReading::Map, &stamp);
    ASSERT_TRUE(bytes.Mapped());
    const std::string_view all = bytes.View();
    const std::size_t half = all.size() / 2;
    const std::vector<std::string_view> pieces{all.substr(0, 10), "inserted\r\n", all.substr(10, half - 10),
                                               "more\r\n", all.substr(half)};
    ReplaceFileAtomically(path, pieces, &stamp, &bytes);
    EXPECT_EQ(ReadFileBytes(path), text.substr(0, 10) + "inserted\r\n" + text.substr(10, half - 10) + "more\r\n" +
                                       text.substr(half));
}

TEST_F(FileBytesTest, AReplacementFromASourceCutShortMeanwhileIsRefused) {
    const std::string text = LargeText();
    const fs::path source = Write("source.txt", text);
    const fs::path target = Write("target.txt", "old\r\n");
    const FileBytes bytes = ReadFileBytes(source, FileReading::Map);
    ASSERT_TRUE(bytes.Mapped());
    ASSERT_EQ(::truncate(source.c_str(), 1000), 0);
    const std::vector<std::string_view> pieces{bytes.View()};
    try {
        ReplaceFileAtomically(target, pieces, nullptr, &bytes);
        ADD_FAILURE() << "the replacement went through";
    } catch (const VbError& error) {
        EXPECT_TRUE(IsFileChangedError(error));
    }
    EXPECT_EQ(ReadFileBytes(target), "old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

#endif

}  // namespace
}  // namespace tavrolin
