#include "vbtext/LineScanner.h"

#include "platform/os/AnsiTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavrolin {
namespace {

using Found = std::vector<std::pair<std::string, std::size_t>>;

Found Scanned(std::string_view bytes) {
    Found found;
    vbtext::ForEachNonEmptyLine(bytes, ';', [&](std::string_view line, std::size_t field) { found.emplace_back(line, field); });
    return found;
}

// What the lines of ForEachLine give, less the empty ones.
Found Expected(std::string_view bytes) {
    Found found;
    vbtext::ForEachLine(bytes, [&](std::string_view line, std::string_view) {
        if (!line.empty()) found.emplace_back(line, line.find(';'));
    });
    return found;
}

TEST(NonEmptyLines, AreTheLinesOfTheFileWithTheirFirstSeparatorAcrossBlockEdges) {
    const std::vector<std::string> cases = {
        "", "a", ";", "\r\n", "a;b;c", "\r\r\n\n;x\r", "a\rb\nc\r\nd", ";\n;;\r\n",
    };
    for (const std::string& text : cases) EXPECT_EQ(Scanned(text), Expected(text)) << text;
    // Breaks, separators and line ends on and around the edges of the 64-byte blocks, and texts
    // that end there.
    const char* const marks[] = {"\r\n", "\n", "\r", ";", ";\r\n", "\r\n;", ";;"};
    for (const std::size_t at : {0, 1, 62, 63, 64, 65, 126, 127, 128, 129, 191})
        for (const char* mark : marks)
            for (const std::size_t size : {at, at + 1, std::size_t{130}, std::size_t{300}}) {
                std::string text(size, 'x');
                for (std::size_t i = 17; i < size; i += 41) text[i] = i % 2 ? ';' : '\n';
                text.insert(std::min(at, text.size()), mark);
                EXPECT_EQ(Scanned(text), Expected(text)) << at << " " << size;
            }
}

}  // namespace
}  // namespace tavrolin
