#include "platform/os/TemporaryFiles.h"

#include "testing/PortableEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tavrolin {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
// Windows replaces by a move, not an exchange: a temporary file is removed on failure (the guard
// ends without having been released) and kept once released. (Ctrl+C: WindowsFilesTest.)
TEST(TemporaryFileGuard, AFileNotReleasedIsRemovedAndAReleasedOneKept) {
    const fs::path folder = testing::MakeTemporaryFolder("tavrolin-temporary-");
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released);
        fs::path path;
        {
            TemporaryFileGuard temp;
            unsigned long error = 0;
            const FileHandle file = temp.Create(folder, error);
            ASSERT_NE(file, kNoFile) << error;
            path = temp.Path();
            DWORD written = 0;
            EXPECT_TRUE(::WriteFile(reinterpret_cast<HANDLE>(file), "new", 3, &written, nullptr));
            ::CloseHandle(reinterpret_cast<HANDLE>(file));
            EXPECT_EQ(path.parent_path(), folder);
            EXPECT_EQ(Read(path), "new");
            if (released) temp.Release();
        }
        EXPECT_EQ(fs::exists(path), released);
    }
    fs::remove_all(folder);
}
#else
// POSIX exchanges the temporary file with the target in one step (renameat2).

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tavrolin-exchange-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        target_ = folder_ / "file.txt";
        std::ofstream(target_, std::ios::binary) << "old";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A temporary file holding "new", ready to be exchanged with the target.
    void CreateNew(TemporaryFileGuard& temp) const {
        std::string pattern = (folder_ / ".tvXXXXXX").string();
        const int fd = temp.Create(pattern.data());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "new", 3), 3);
        ::close(fd);
    }
    std::size_t Files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {})); }

    fs::path folder_;
    fs::path target_;
};

TEST_F(ExchangeTest, WhatWasTakenOutIsRemovedWhenUnchangedAndPutBackOtherwise) {
    for (const bool unchanged : {true, false}) {
        SCOPED_TRACE(unchanged);
        std::ofstream(target_, std::ios::binary) << "old";
        TemporaryFileGuard temp;
        CreateNew(temp);
        const auto result = temp.ExchangeWith(target_.c_str(), [&](const struct stat& out) {
            return out.st_size == 3 && unchanged;  // "old" is what is asked about
        });
        EXPECT_EQ(result, unchanged ? TemporaryFileGuard::Exchange::Replaced : TemporaryFileGuard::Exchange::Changed);
        EXPECT_EQ(Read(target_), unchanged ? "new" : "old");
        EXPECT_EQ(Files(), 1u);
    }
}

// A third program replaces the file while ours is in its place: its file is kept, nothing removed.
TEST_F(ExchangeTest, AFileThatTookThePlaceMeanwhileIsKeptAside) {
    TemporaryFileGuard temp;
    CreateNew(temp);
    const auto result = temp.ExchangeWith(target_.c_str(), [&](const struct stat&) {
        std::ofstream(folder_ / "third", std::ios::binary) << "third";
        fs::rename(folder_ / "third", target_);
        return false;
    });
    ASSERT_EQ(result, TemporaryFileGuard::Exchange::KeptAside);
    EXPECT_EQ(Read(target_), "old");
    EXPECT_EQ(Read(temp.KeptAside()), "third");
    EXPECT_EQ(Files(), 2u);
}

#endif

}  // namespace
}  // namespace tavrolin
