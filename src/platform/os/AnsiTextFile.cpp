#include "platform/os/AnsiTextFile.h"

#include "platform/os/Files.h"

namespace tavrolin {

std::vector<std::u16string> SplitAnsiLines(std::string_view bytes) {
    const std::u16string text = DecodeAnsi(bytes);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cr = text.find(u'\r', start);
        if (cr == std::u16string::npos) {
            lines.emplace_back(text, start);
            break;
        }
        lines.emplace_back(text, start, cr - start);
        start = cr + 1;
        if (start < text.size() && text[start] == u'\n') ++start;
    }
    return lines;
}

std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path) {
    return SplitAnsiLines(ReadFileBytes(path));
}

}  // namespace tavrolin
