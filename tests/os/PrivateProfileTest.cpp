#include "platform/os/Files.h"
#include "platform/os/PrivateProfile.h"

#include "../testing/ScopedEnvFolder.h"

#include "base/Utf8.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif


namespace tavrolin {
namespace {

class PrivateProfile : public ::testing::Test {
protected:
    std::string Read(std::string_view section, std::string_view key, std::string_view def = "***",
                     std::uint32_t size = 256) {
        std::string buffer(256, ' ');
        const std::uint32_t n = GetPrivateProfileStringA(section, key, def, buffer.data(), size, "test.ini");
        EXPECT_EQ(buffer[n], '\0');
        return buffer.substr(0, n);
    }
    std::filesystem::path File() const { return home_.Folder() / "test.ini"; }
    void WriteFile(std::string_view bytes) {
        std::filesystem::create_directories(home_.Folder());
        ReplaceFileAtomically(File(), bytes);
    }

    testing::ScopedConfigHome home_;
};

#ifndef _WIN32  // the XDG folders (WindowsFilesTest has the roaming folder)
TEST_F(PrivateProfile, BareNamesLiveInTheConfigFolder) {
    EXPECT_EQ(ProfileFilePath("vbaddin.ini"), home_.Root() / "tavrolin" / "vbaddin.ini");
    EXPECT_EQ(ProfileFilePath("/etc/x.ini"), std::filesystem::path("/etc/x.ini"));
    ::setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    const std::optional<std::string> savedHome = home ? std::optional<std::string>(home) : std::nullopt;
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(WindowsFolder(), std::filesystem::path("/home/someone/.config/tavrolin"));
    if (savedHome) ::setenv("HOME", savedHome->c_str(), 1);
    else ::unsetenv("HOME");
}
#endif

TEST_F(PrivateProfile, ReadGivesTheDefaultWithoutTrailingBlanksWhenAnythingIsMissing) {
    EXPECT_EQ(Read("Add-Ins32", "Tavrolin.Connect", "***  "), "***");  // no file
    WriteFile("[Add-Ins32]\r\nOther=1\r\n");
    EXPECT_EQ(Read("Add-Ins32", "Tavrolin.Connect"), "***");
    EXPECT_EQ(Read("Missing", "Other"), "***");
    EXPECT_EQ(Read("add-ins32", "OTHER"), "1");
}

TEST_F(PrivateProfile, ReadTruncatesToTheBufferSize) {
    WriteFile("[S]\r\nk= abcdef \r\n");
    EXPECT_EQ(Read("S", "k"), "abcdef");
    EXPECT_EQ(Read("S", "k", "", 4), "abc");
    char untouched = 'x';
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "", &untouched, 0, "test.ini"), 0u);
    EXPECT_EQ(untouched, 'x');
}

TEST_F(PrivateProfile, WriteCreatesFolderFileAndSection) {
    ASSERT_FALSE(std::filesystem::exists(home_.Folder()));
    EXPECT_TRUE(WritePrivateProfileStringA("Add-Ins32", "Tavrolin.Connect", "1", "test.ini"));
    EXPECT_EQ(ReadFileBytes(File()), "[Add-Ins32]\r\nTavrolin.Connect=1\r\n");
}

TEST_F(PrivateProfile, WriteKeepsEveryOtherLineByteForByte) {
    const std::string before =
        "; caf\xe9 \x81\r\n[Add-Ins32]\r\nA.Connect=0\r\nTavrolin.Connect = 0\r\n\r\n[Other]\r\nx=y";
    WriteFile(before);
    EXPECT_TRUE(WritePrivateProfileStringA("ADD-INS32", "tavrolin.connect", "1", "test.ini"));
    EXPECT_EQ(ReadFileBytes(File()),
              "; caf\xe9 \x81\r\n[Add-Ins32]\r\nA.Connect=0\r\nTavrolin.Connect=1\r\n\r\n[Other]\r\nx=y");
    EXPECT_EQ(Read("Add-Ins32", "Tavrolin.Connect"), "1");
}

TEST_F(PrivateProfile, DeleteTakesTheKeysLinesAndKeepsEveryOtherByte) {
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"; c\xe9\r\n[Add-Ins32]\r\nA.Connect=0\r\n tavrolin.connect = 1\r\n\r\n[Other]\r\nTavrolin.Connect=0",
         "; c\xe9\r\n[Add-Ins32]\r\nA.Connect=0\r\n\r\n[Other]\r\nTavrolin.Connect=0"},
        // Every line of the key goes, so that no later one shows; line ends as they were.
        {"[Add-Ins32]\nTavrolin.Connect=0\nB=1\nTavrolin.Connect=1", "[Add-Ins32]\nB=1\n"},
        {"[Add-Ins32]\r\nTavrolin.Connect=0\r\n", "[Add-Ins32]\r\n"},
    };
    for (const Case& c : cases) {
        WriteFile(c.before);
        EXPECT_TRUE(DeletePrivateProfileKey("Add-Ins32", "Tavrolin.Connect", "test.ini"));
        EXPECT_EQ(ReadFileBytes(File()), c.after) << c.before;
    }
}

TEST_F(PrivateProfile, DeleteOfWhatIsNotThereWritesNothing) {
    EXPECT_TRUE(DeletePrivateProfileKey("Add-Ins32", "Tavrolin.Connect", "test.ini"));
    EXPECT_FALSE(std::filesystem::exists(File()));
    WriteFile("[Add-Ins32]\r\nA=1\r\n");
    const auto before = std::filesystem::last_write_time(File());
    EXPECT_TRUE(DeletePrivateProfileKey("Add-Ins32", "Tavrolin.Connect", "test.ini"));
    EXPECT_EQ(std::filesystem::last_write_time(File()), before);
    EXPECT_EQ(ReadFileBytes(File()), "[Add-Ins32]\r\nA=1\r\n");
}

TEST_F(PrivateProfile, RefusedWritesChangeNothing) {
    WriteFile("[S]\r\nk=v\r\n");
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "1\r\n[Add-Ins32]", "test.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "a=b", "1", "test.ini"));
    EXPECT_EQ(ReadFileBytes(File()), "[S]\r\nk=v\r\n");
}

TEST_F(PrivateProfile, AnUnwritableFileIsAFailedWriteNotACrash) {
    WriteFile("[S]\r\nk=v\r\n");
    const std::string underAFile = (File() / "inner.ini").string();  // its folder is a file
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "w", underAFile));
    std::string buffer(8, ' ');
    EXPECT_EQ(GetPrivateProfileStringA("S", "k", "***", buffer.data(), 8, underAFile), 3u);
    EXPECT_EQ(ReadFileBytes(File()), "[S]\r\nk=v\r\n");
}

#ifndef _WIN32  // a FIFO
TEST_F(PrivateProfile, AListThatIsNoRegularFileIsReadAsEmptyNeverWrittenAndNamedAtOnce) {
    std::filesystem::create_directories(home_.Folder());
    ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
    EXPECT_EQ(Read("S", "k"), "***");  // does not wait for a writer
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", "test.ini"));
    EXPECT_TRUE(std::filesystem::is_fifo(File()));
    const auto problem = ProfileFileProblem("test.ini");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(FromUtf8(File().string())), std::u16string::npos);
    EXPECT_NE(problem->find(u"not a regular file"), std::u16string::npos);
    EXPECT_FALSE(ProfileFileProblem("missing.ini"));
}
#endif

}  // namespace
}  // namespace tavrolin
