#include "platform/os/ProgramFile.h"

#include "../testing/ScopedEnvFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tavrolin {
namespace {

TEST(ProgramFile, IsTheRunningExecutable) {
    const std::filesystem::path program = ProgramFilePath();
    EXPECT_TRUE(program.is_absolute());
    EXPECT_TRUE(std::filesystem::is_regular_file(program));
    EXPECT_EQ(ProgramName(), "os_tests");
    EXPECT_EQ(ProgramFolder(), program.parent_path());
}

TEST(ProgramFile, IniFileBesideUsesOneSeparator) {
    EXPECT_EQ(IniFileBeside("/", "tavrolin"), "/tavrolin.INI");
    EXPECT_EQ(IniFileBeside("/opt/tavrolin", "tavrolin"), "/opt/tavrolin/tavrolin.INI");
    EXPECT_EQ(IniFileBeside("/opt/tavrolin/", "tavrolin"), "/opt/tavrolin/tavrolin.INI");
}

class HistoryVariable {
public:
    HistoryVariable() {
        if (const char* old = std::getenv("TAVROLIN_HISTORY")) saved_ = old;
    }
    ~HistoryVariable() {
        if (saved_) ::setenv("TAVROLIN_HISTORY", saved_->c_str(), 1);
        else ::unsetenv("TAVROLIN_HISTORY");
    }

private:
    std::optional<std::string> saved_;
};

TEST(ProgramFile, HistoryFileIsInTheDataFolderWhenTheProgramFolderIsNotWritable) {
    const testing::ScopedEnvFolder data("XDG_DATA_HOME");
    EXPECT_EQ(DefaultHistoryFile("/opt/tav/tavrolin", true), "/opt/tav/tavrolin.INI");
    EXPECT_EQ(DefaultHistoryFile("/usr/bin/tavrolin", false), data.Path() / "tavrolin" / "tavrolin.INI");

    // The data folder is made on the first save, and only the data folder.
    const std::filesystem::path file = DefaultHistoryFile("/usr/bin/tavrolin", false);
    PrepareHistoryFolder(file);
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
    PrepareHistoryFolder(data.Path() / "elsewhere" / "tavrolin.INI");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "elsewhere"));

    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    const testing::ScopedEnvFolder home("HOME");
    EXPECT_EQ(DefaultHistoryFile("/usr/bin/tavrolin", false),
              home.Path() / ".local" / "share" / "tavrolin" / "tavrolin.INI");
}

TEST(ProgramFile, HistoryFileIsBesideTheProgramUnlessChosen) {
    HistoryVariable restore;
    ::unsetenv("TAVROLIN_HISTORY");
    EXPECT_EQ(HistoryFilePath(), ProgramFolder() / "os_tests.INI");
    ::setenv("TAVROLIN_HISTORY", "", 1);
    EXPECT_EQ(HistoryFilePath(), ProgramFolder() / "os_tests.INI");
    ::setenv("TAVROLIN_HISTORY", "/var/tmp/mine.ini", 1);
    EXPECT_EQ(HistoryFilePath(), "/var/tmp/mine.ini");
}

}  // namespace
}  // namespace tavrolin
