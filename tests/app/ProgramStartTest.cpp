// The program as a process: what it prints, which libraries it loads for which command, and
// how it fails when the window library is missing or broken.
#include "app/Version.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using tavrolin::testing::ChildOptions;
using tavrolin::testing::ChildResult;
using tavrolin::testing::RunChild;

namespace fs = std::filesystem;

const fs::path kLibrary = "/nonexistent/Library.vbp";

// The shared objects the dynamic loader opened for the command (LD_DEBUG=libs), offscreen or
// with no display at all.
ChildResult RunTracingLibraries(const std::vector<std::string>& argv, bool display = true) {
    ChildOptions options;
    options.environment = {{"LD_DEBUG", "libs"}, {"QT_QPA_PLATFORM", display ? "offscreen" : ""}};
    if (!display) options.environment.insert({{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    return RunChild(argv, options);
}

bool LoadedQt(const ChildResult& result) { return result.err.find("libQt6") != std::string::npos; }

TEST(ProgramStart, VersionPrintsTheProjectVersion) {
    const ChildResult result = RunChild({TAVROLIN_EXE, "--version"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "tavrolin " TAVROLIN_VERSION "\n");
    EXPECT_STRNE(TAVROLIN_VERSION, "");
}

TEST(ProgramStart, CommandsWithoutAWindowLoadNoQt) {
    const std::vector<std::vector<std::string>> commands = {
        {TAVROLIN_EXE, "--version"}, {TAVROLIN_EXE, "--help"}, {TAVROLIN_EXE, "generate", "--name", "Count"}};
    for (const auto& argv : commands) {
        SCOPED_TRACE(argv[1]);
        const ChildResult result = RunTracingLibraries(argv);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_FALSE(LoadedQt(result)) << result.err;
    }
    // Without a display a window command says so before it loads Qt; with one, the same
    // tracing sees Qt come in.
    const ChildResult noDisplay = RunTracingLibraries({TAVROLIN_EXE, "dialog", kLibrary.string()}, false);
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(noDisplay.err.find("no display"), std::string::npos) << noDisplay.err;
    EXPECT_FALSE(LoadedQt(noDisplay)) << noDisplay.err;
    const ChildResult window = RunTracingLibraries({TAVROLIN_EXE, "dialog", kLibrary.string()});
    EXPECT_EQ(window.status, 1);
    EXPECT_TRUE(LoadedQt(window));
}

// A copy of the program alone in a fresh folder, so that it finds no window library.
class LoneProgram : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavrolin-lone-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        program_ = folder_ / "tavrolin";
        fs::copy_file(TAVROLIN_EXE, program_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    ChildResult RunWindowCommand() const {
        ChildOptions options;
        options.environment = {{"QT_QPA_PLATFORM", "offscreen"}};
        return RunChild({program_.string(), "dialog", kLibrary.string()}, options);
    }

    fs::path folder_;
    fs::path program_;
};

TEST_F(LoneProgram, AMissingOrBrokenWindowLibraryIsOneLineAndStatusOne) {
    enum class Library { Missing, Broken, Fifo };
    struct Case {
        Library library;
        const char* message;
    };
    const fs::path library = folder_ / "libtavrolin-windows.so";
    for (const Case& c : {Case{Library::Missing, "window commands are not installed"},
                          Case{Library::Broken, "cannot load the window commands"},
                          Case{Library::Fifo, "is not a regular file"}}) {
        SCOPED_TRACE(c.message);
        fs::remove(library);
        if (c.library == Library::Broken) std::ofstream(library) << "not a shared object";
        if (c.library == Library::Fifo) {
            ASSERT_EQ(::mkfifo(library.c_str(), 0600), 0);
        }
        const ChildResult result = RunWindowCommand();
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("tavrolin generate"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // The commands without a window still work.
    EXPECT_EQ(RunChild({program_.string(), "generate", "--name", "Count"}).status, 0);
}

}  // namespace
