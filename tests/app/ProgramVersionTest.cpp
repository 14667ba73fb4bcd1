#include "app/Version.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

TEST(ProgramVersion, PrintsTheProjectVersion) {
    FILE* pipe = ::popen("'" TAVROLIN_EXE "' --version", "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    EXPECT_EQ(output, "tavrolin " TAVROLIN_VERSION "\n");
    EXPECT_STRNE(TAVROLIN_VERSION, "");
}

}  // namespace
