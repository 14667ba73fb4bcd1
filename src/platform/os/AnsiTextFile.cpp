#include "platform/os/AnsiTextFile.h"

#include "platform/os/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tavrolin {

std::vector<std::u16string> SplitAnsiLines(std::string_view bytes) {
    std::vector<std::u16string> lines;
    AnsiLineSplitter splitter([&lines](std::u16string&& line) { lines.push_back(std::move(line)); });
    splitter.Feed(bytes);
    splitter.Finish();
    return lines;
}

std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path) {
    std::vector<std::u16string> lines;
    ForEachAnsiLine(path, [&lines](std::u16string&& line) { lines.push_back(std::move(line)); });
    return lines;
}

void ReadAnsiLines(const std::filesystem::path& path, const std::function<void(std::u16string&&)>& take) {
    ForEachAnsiLine(path, take);
}

void ReadFileBlocks(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                    FileStamp* stamp) {
    const int fd = OpenRegularFile(path, stamp);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    std::string block(1 << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(path, "Cannot read", errno);
        }
        if (n == 0) break;
        take(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
}

}  // namespace tavrolin
