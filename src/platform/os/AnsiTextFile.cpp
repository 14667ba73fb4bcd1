#include "platform/os/AnsiTextFile.h"

#include "platform/os/Files.h"

namespace tavrolin {

std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

std::vector<std::u16string> SplitAnsiLines(std::string_view bytes) {
    std::vector<std::u16string> lines;
    vbtext::ForEachLine(WithoutByteOrderMark(bytes),
                        [&lines](std::string_view line, std::string_view) { lines.push_back(DecodeAnsi(line)); });
    return lines;
}

std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path) {
    return SplitAnsiLines(ReadFileBytes(path));
}

}  // namespace tavrolin
