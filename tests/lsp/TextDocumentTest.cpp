#include "lsp/TextDocument.h"

#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

// "' Größe 😀 x" : the emoji is 4 bytes in UTF-8 and 2 units in UTF-16.
const std::string kText = "Option Explicit\r\n' Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80 x\r\nlast";

TEST(TextDocument, CountsLinesAsTheProtocolDoes) {
    const TextDocument document("u", 1, "a\r\nb\nc\rd");
    ASSERT_EQ(document.LineCount(), 4u);
    EXPECT_EQ(document.Line(0), "a\r\n");
    EXPECT_EQ(document.LineContent(2), "c");
    EXPECT_EQ(document.Line(3), "d");
    EXPECT_EQ(TextDocument("u", 1, "a\r\n").End(PositionEncoding::Utf16).line, 1);
    EXPECT_EQ(TextDocument("u", 1, "ab").End(PositionEncoding::Utf16).character, 2);
}

TEST(TextDocument, PositionsCountUtf16UnitsOrUtf8Bytes) {
    const TextDocument document("u", 1, kText);
    const std::size_t line1 = 17;
    const struct {
        PositionEncoding encoding;
        std::int64_t character;
        std::size_t offset;
    } cases[] = {
        {PositionEncoding::Utf16, 4, line1 + 4},        // after "' Gr"
        {PositionEncoding::Utf16, 5, line1 + 6},        // after "ö" (2 bytes)
        {PositionEncoding::Utf16, 10, line1 + 14},      // after the emoji (2 units)
        {PositionEncoding::Utf16, 9, line1 + 10},       // inside the emoji: before it
        {PositionEncoding::Utf16, 1000, line1 + 16},    // past the end: the line's end, before CR LF
        {PositionEncoding::Utf8, 14, line1 + 14},
        {PositionEncoding::Utf8, 11, line1 + 10},       // inside the emoji: before it
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.OffsetOf({1, c.character}, c.encoding), c.offset) << c.character;
    EXPECT_EQ(document.OffsetOf({7, 0}, PositionEncoding::Utf16), kText.size());
    EXPECT_EQ(UnitsOf("\xC3\xB6\xF0\x9F\x98\x80", PositionEncoding::Utf16), 3);
}

// Positions count the UTF-16 units of the text as the server decodes it, ill-formed bytes too.
TEST(TextDocument, CountsUnitsAsTheTextDecodes) {
    for (const std::string_view bytes : {"\xC0\x80", "\xE2\x82", "\xED\xA0\x80x", "\xF0\x9F\x98", "\x80\x80", "\xF4\x90\x80\x80",
                                         "a\xC3\xB6\xF0\x9F\x98\x80"}) {
        const std::u16string decoded = FromUtf8(bytes);
        EXPECT_EQ(UnitsOf(bytes, PositionEncoding::Utf16), static_cast<std::int64_t>(decoded.size())) << bytes;
        const TextDocument document("u", 1, std::string(bytes));
        EXPECT_EQ(document.OffsetOf({0, static_cast<std::int64_t>(decoded.size())}, PositionEncoding::Utf16), bytes.size()) << bytes;
    }
}

TEST(TextDocument, IncrementalChangesSplice) {
    TextDocument document("u", 1, kText);
    // Replace "x" after the emoji, then join the last two lines.
    document.Replace(2, {{1, 11}, {1, 12}}, "y", PositionEncoding::Utf16);
    document.Replace(3, {{1, 12}, {2, 0}}, " ", PositionEncoding::Utf16);
    EXPECT_EQ(document.Text(), "Option Explicit\r\n' Gr\xC3\xB6\xC3\x9F" "e \xF0\x9F\x98\x80 y last");
    EXPECT_EQ(document.Version(), 3);
    EXPECT_EQ(document.LineCount(), 2u);
}

}  // namespace
}  // namespace tavrolin::lsp
