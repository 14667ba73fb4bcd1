#include "platform/os/AnsiTextFile.h"

#include "base/VbError.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tavrolin {
namespace {

using Lines = std::vector<std::u16string>;

struct SplitCase {
    const char* bytes;
    Lines lines;
};

TEST(AnsiTextFile, SplitsAtCrLfLoneCrAndLoneLfAndSkipsAByteOrderMark) {
    const SplitCase cases[] = {
        {"", {}},
        {"a", {u"a"}},
        {"a\r\n", {u"a"}},
        {"a\r\nb", {u"a", u"b"}},
        {"a\rb\r", {u"a", u"b"}},
        {"a\nb\r\n", {u"a", u"b"}},
        {"a\n\nb\n", {u"a", u"", u"b"}},
        {"a\n\r\nb\r\r", {u"a", u"", u"b", u""}},
        {"\xEF\xBB\xBF[x]\r\n\xEF\xBB\xBF", {u"[x]", u"\u00EF\u00BB\u00BF"}},
        {"\r\n\r\na\r\n\r\n", {u"", u"", u"a", u""}},
        {"a\r\r\nb", {u"a", u"", u"b"}},
        {"\x80\xe9\n", {u"\u20AC\u00E9"}},
    };
    for (const SplitCase& c : cases) EXPECT_EQ(SplitAnsiLines(c.bytes), c.lines) << c.bytes;
}

TEST(AnsiTextFile, JoinsWithCrLfInWindows1252) {
    const Lines lines = {u"Caf\u00E9 \u20AC", u"", u"\u4E2D"};
    EXPECT_EQ(JoinAnsiLines(lines), "Caf\xe9 \x80\r\n\r\n?\r\n");
    EXPECT_EQ(JoinAnsiLines(Lines{}), "");
}

class AnsiTextFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tavrolin-ansi-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(AnsiTextFileOnDisk, WritesAndReadsBackTheSameLines) {
    const Lines lines = {u"[Add-Ins32]", u"Tavrolin.Connect=0", u"a\tb \u00FC"};
    const std::filesystem::path file = folder_ / "vbaddin.ini";
    WriteAnsiLines(file, lines);
    EXPECT_EQ(ReadFileBytes(file), "[Add-Ins32]\r\nTavrolin.Connect=0\r\na\tb \xfc\r\n");
    EXPECT_EQ(ReadAnsiLines(file), lines);
}

TEST_F(AnsiTextFileOnDisk, LinesAndLineEndsMaySpanReadBlocks) {
    // The file is read in blocks of 64 KiB: put a CR LF across the first boundary, a lone CR
    // right before the second, and a line longer than a block in between.
    const std::size_t block = 1 << 16;
    std::string bytes(block - 1, 'a');
    bytes += "\r\n";
    bytes += std::string(block - 2, 'b');
    bytes += "\rc\nd";
    bytes += std::string(block, 'e');
    const std::filesystem::path file = folder_ / "long.ini";
    ReplaceFileAtomically(file, bytes);
    const Lines expected = {std::u16string(block - 1, u'a'), std::u16string(block - 2, u'b'), u"c",
                            u"d" + std::u16string(block, u'e')};
    EXPECT_EQ(ReadAnsiLines(file), expected);
    EXPECT_EQ(SplitAnsiLines(bytes), expected);
}

TEST_F(AnsiTextFileOnDisk, MissingFileOrFolderRaisesAndWritesNothing) {
    EXPECT_THROW(ReadAnsiLines(folder_ / "missing.ini"), VbError);
    EXPECT_THROW(ReadAnsiLines(folder_), VbError);
    const Lines lines = {u"x"};
    EXPECT_THROW(WriteAnsiLines(folder_ / "no" / "such.ini", lines), VbError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "no"));
}

}  // namespace
}  // namespace tavrolin
