#include "platform/os/AnsiTextFile.h"

#include "platform/os/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace tavrolin {

namespace {

// Cuts text that arrives in blocks into lines; a line may span blocks, and so may a CR LF.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<void(std::u16string&&)>& take) : take_(take) {}

    void Feed(std::string_view block) {
        std::size_t start = 0;
        if (afterCr_ && !block.empty()) {
            if (block.front() == '\n') start = 1;
            afterCr_ = false;
        }
        while (start < block.size()) {
            const std::size_t cr = block.find('\r', start);
            if (cr == std::string_view::npos) {
                partial_.append(block.substr(start));
                return;
            }
            const std::string_view piece = block.substr(start, cr - start);
            if (partial_.empty()) {
                take_(DecodeAnsi(piece));
            } else {
                partial_.append(piece);
                take_(DecodeAnsi(partial_));
                partial_.clear();
            }
            start = cr + 1;
            if (start == block.size())
                afterCr_ = true;
            else if (block[start] == '\n')
                ++start;
        }
    }

    // The last line, when it has no terminator.
    void Finish() {
        if (!partial_.empty()) take_(DecodeAnsi(partial_));
        partial_.clear();
    }

private:
    const std::function<void(std::u16string&&)>& take_;
    std::string partial_;
    bool afterCr_ = false;
};

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::vector<std::u16string> SplitAnsiLines(std::string_view bytes) {
    std::vector<std::u16string> lines;
    const std::function<void(std::u16string&&)> take = [&](std::u16string&& line) { lines.push_back(std::move(line)); };
    LineSplitter splitter(take);
    splitter.Feed(bytes);
    splitter.Finish();
    return lines;
}

std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path) {
    std::vector<std::u16string> lines;
    ReadAnsiLines(path, [&](std::u16string&& line) { lines.push_back(std::move(line)); });
    return lines;
}

void ReadAnsiLines(const std::filesystem::path& path, const std::function<void(std::u16string&&)>& take) {
    const ReadOnlyFile file(path);
    if (file.Get() < 0) ThrowFileError(path, "Cannot read", errno);
    LineSplitter splitter(take);
    std::string block(1 << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(file.Get(), block.data(), block.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(path, "Cannot read", errno);  // a folder fails here with EISDIR
        }
        if (n == 0) break;
        splitter.Feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
    }
    splitter.Finish();
}

}  // namespace tavrolin
