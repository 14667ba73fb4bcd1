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
    ~HistoryVariable() { testing::SetEnv("TAVROLIN_HISTORY", saved_ ? saved_->c_str() : nullptr); }

private:
    std::optional<std::string> saved_;
};

// The user's data folder: the roaming application data on Windows, XDG's elsewhere.
#ifdef _WIN32
constexpr const char* kDataVariable = "APPDATA";
constexpr const char* kDataFolder = "Tavrolin";
#else
constexpr const char* kDataVariable = "XDG_DATA_HOME";
constexpr const char* kDataFolder = "tavrolin";
#endif

TEST(ProgramFile, HistoryFileIsInTheDataFolderWhenTheProgramFolderIsNotWritable) {
    const testing::ScopedEnvFolder data(kDataVariable);
    EXPECT_EQ(DefaultHistoryFile("/home/ann/tav/tavrolin", true), "/home/ann/tav/tavrolin.INI");
    EXPECT_EQ(DefaultHistoryFile("/usr/bin/tavrolin", false), data.Path() / kDataFolder / "tavrolin.INI");

    // The data folder is made on the first save, and only the data folder.
    const std::filesystem::path file = DefaultHistoryFile("/usr/bin/tavrolin", false);
    PrepareHistoryFolder(file);
    EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
    PrepareHistoryFolder(data.Path() / "elsewhere" / "tavrolin.INI");
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "elsewhere"));
}

// XDG's folders: a relative one is ignored, and the system's own folders belong to its packages.
#ifndef _WIN32
TEST(ProgramFile, HistoryFileIsUnderHomeWhenTheDataFolderIsRelative) {
    const testing::ScopedEnvFolder data("XDG_DATA_HOME");
    ::setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    const testing::ScopedEnvFolder home("HOME");
    EXPECT_EQ(DefaultHistoryFile("/usr/bin/tavrolin", false),
              home.Path() / ".local" / "share" / "tavrolin" / "tavrolin.INI");
}

// Root may write there, but a package owns those folders: never beside a program installed there.
TEST(ProgramFile, HistoryFileOfAProgramInstalledForTheSystemIsInTheDataFolderEvenWhenItsFolderIsWritable) {
    const testing::ScopedEnvFolder data("XDG_DATA_HOME");
    for (const char* program : {"/usr/bin/tavrolin", "/usr/local/bin/tavrolin", "/opt/tavrolin/bin/tavrolin",
                                "/opt/tavrolin", "/bin/tavrolin", "/sbin/tavrolin", "/usr/../usr/bin/tavrolin"}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(DefaultHistoryFile(program, true), data.Path() / "tavrolin" / "tavrolin.INI");
    }
    for (const char* program : {"/usrx/bin/tavrolin", "/home/u/opt/tavrolin", "/srv/tools/tavrolin", "/tavrolin"}) {
        SCOPED_TRACE(program);
        EXPECT_EQ(DefaultHistoryFile(program, true), std::filesystem::path(program).parent_path() / "tavrolin.INI");
    }
}

#endif

TEST(ProgramFile, HistoryFileIsBesideTheProgramUnlessChosen) {
    HistoryVariable restore;
    // The build folder may itself be under /usr or /opt.
    const std::filesystem::path beside = DefaultHistoryFile(ProgramFilePath(), true);
    testing::SetEnv("TAVROLIN_HISTORY", nullptr);
    EXPECT_EQ(HistoryFilePath(), beside);
    testing::SetEnv("TAVROLIN_HISTORY", "");
    EXPECT_EQ(HistoryFilePath(), beside);
    testing::SetEnv("TAVROLIN_HISTORY", "/var/tmp/mine.ini");
    EXPECT_EQ(HistoryFilePath(), "/var/tmp/mine.ini");
}

}  // namespace
}  // namespace tavrolin
