/*
 * Checks the code that cuts text into lines in two ways. A table gives short texts with their
 * lines and ends, and the byte splitter, the 16-bit splitter, the break converter and the
 * end-keeping splitter must agree with it. A second test builds random texts, takes the plain
 * splitter's result as the expected one, and holds the line counter, the positional scanner and
 * the non-empty-line walk to it.
 */
#include "vbtext/LineEnds.h"
#include "vbtext/LineScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tavrolin::vbtext {
namespace {

// Each line and its end, as "line|end" pieces.
std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    ForEachLine(text, [&](std::string_view line, std::string_view end) {
        pieces.push_back(std::string(line) + "|" + std::string(end));
    });
    return pieces;
}

TEST(LineEnds, EveryKindOfLineEndEndsALine) {
    const struct {
        std::string_view text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {}},
        {"a", {"a|"}},
        {"a\r\nb\rc\nd", {"a|\r\n", "b|\r", "c|\n", "d|"}},
        {"a\n", {"a|\n"}},
        {"\r\n\r\n", {"|\r\n", "|\r\n"}},
        {"\n\r", {"|\n", "|\r"}},  // LF CR is two line ends
        {"\r\r\n", {"|\r", "|\r\n"}},
        {std::string_view("a\0b\r", 4), {std::string("a\0b|\r", 5)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pieces(c.text), c.pieces) << c.text;
        // The same lines as 16-bit text, with their ends kept and with CR LF for each end.
        std::u16string wide(c.text.begin(), c.text.end());
        std::u16string crlf;
        std::vector<std::u16string> lines;
        // The piece is cut at its first bar, so a case's text must not contain one itself.
        for (const std::string& piece : c.pieces) {
            const std::string line = piece.substr(0, piece.find('|'));
            lines.emplace_back(line.begin(), line.end());
            // A piece longer than its line plus the bar had an end: "b|\r" has 3 characters
            // against 1 + 1, so a CR LF is added, while "d|" has 2 and gets none.
            crlf += lines.back() + (piece.size() > line.size() + 1 ? u"\r\n" : u"");
        }
        if (lines.empty()) lines.emplace_back();  // an empty text is one empty line
        const std::vector<std::u16string_view> split = SplitLines(wide);
        EXPECT_EQ(std::vector<std::u16string>(split.begin(), split.end()), lines) << c.text;
        EXPECT_EQ(WithCrLfBreaks(wide), crlf) << c.text;
        std::string joined;
        for (std::string_view line : SplitKeepingLineEnds(c.text)) joined += line;
        EXPECT_EQ(joined, c.text);
        EXPECT_EQ(SplitKeepingLineEnds(c.text).size(), c.pieces.size());
    }
}

// The block scanners against the plain splitter, over text whose lines cross the 64-byte blocks.
TEST(LineEnds, BlockScannersAgreeWithThePlainSplitter) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(21);
    const char alphabet[] = {'a', ' ', '\t', ':', '=', '\r', '\n', 'x'};
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 300, ' ');
        for (char& c : text) c = alphabet[random() % sizeof alphabet];

        std::vector<ScannedLine> expected;
        std::size_t lineEnds = 0;
        std::vector<std::pair<std::string, std::size_t>> nonEmpty;
        ForEachLine(std::string_view(text), [&](std::string_view line, std::string_view end) {
            // The line is a view into the text, so the pointer difference is its offset.
            const std::size_t start = static_cast<std::size_t>(line.data() - text.data());
            const std::size_t first = line.find_first_not_of(" \t");
            // Offsets count from the start of the text. In "a\r\n :x" the second line has start 3,
            // end 6, first 4 and marked 4; a line of blanks has its end as first.
            expected.push_back({start, start + line.size(), first == std::string_view::npos ? start + line.size() : start + first,
                                line.find(':') == std::string_view::npos ? std::string_view::npos : start + line.find(':')});
            lineEnds += !end.empty();
            if (!line.empty()) nonEmpty.emplace_back(std::string(line), line.find('='));
        });
        EXPECT_EQ(CountLineEnds(text), lineEnds);

        LineScanner scanner(text);
        std::size_t index = 0;
        for (std::size_t pos = 0; pos < text.size(); ++index) {
            const ScannedLine line = scanner.Line(pos);
            // Stops before an index past the expected lines is read.
            ASSERT_LT(index, expected.size());
            EXPECT_EQ(line.start, expected[index].start);
            EXPECT_EQ(line.end, expected[index].end);
            EXPECT_EQ(line.first, expected[index].first);
            EXPECT_EQ(line.marked, expected[index].marked);
            // Steps over the whole line end, two characters for CR LF, or the second half would be
            // read as another empty line.
            pos = line.end < text.size() ? line.end + LineEndLengthAt(std::string_view(text), line.end) : text.size();
        }
        EXPECT_EQ(index, expected.size());

        std::vector<std::pair<std::string, std::size_t>> found;
        ForEachNonEmptyLine(text, '=', [&](std::string_view line, std::size_t field) { found.emplace_back(std::string(line), field); });
        EXPECT_EQ(found, nonEmpty);
    }
}

}  // namespace
}  // namespace tavrolin::vbtext
