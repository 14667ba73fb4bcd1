#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the program with no display configured; standard error joins standard output.
Outcome RunWithoutDisplay(const std::string& arguments) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=/nonexistent/cfg "
                                "'" TAVROLIN_EXE "' " + arguments + " 2>&1 </dev/null";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 512> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return outcome;
}

TEST(NoDisplay, WindowCommandsSayItInOneLineAndExitWithOne) {
    for (const std::string arguments : {"", "1", "ide '" TAVROLIN_TEST_DATA "/../../examples/Library/Library.vbp'"}) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = RunWithoutDisplay(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.output.find("tavrolin generate"), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find('\n'), outcome.output.size() - 1) << outcome.output;
    }
}

}  // namespace
