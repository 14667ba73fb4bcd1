#include "base/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace tavrolin {
namespace {

constexpr auto Exact = CompareMode::ExactCompare;
constexpr auto Text = CompareMode::TextCompare;

TEST(ReplaceText, ReplacesEveryOccurrenceAndNeverSearchesTheReplacement) {
    const struct {
        std::u16string Text, Searched, Replacement;
        CompareMode Mode;
        std::u16string Expected;
    } cases[] = {
        {u"no match here", u"ByVal ", u"", Text, u"no match here"},
        {u"", u"x", u"y", Text, u""},
        {u"BYVAL a, byval b", u"ByVal ", u"", Text, u"a, b"},
        {u"BYVAL a, ByVal b", u"ByVal ", u"", Exact, u"BYVAL a, b"},
        {u"a\"b\"c\"", u"\"", u"\"\"", Text, u"a\"\"b\"\"c\"\""},
        {u"\"\"\"", u"\"", u"\"\"", Text, u"\"\"\"\"\"\""},
        {u"one\r\ntwo", u"\r\n", u"\r\n' ", Text, u"one\r\n' two"},
        {u"one\r\n", u"\r\n", u"\r\n' ", Text, u"one\r\n' "},
        // After a removal the search resumes one past its point: a second occurrence that starts
        // exactly there stays, one further on is removed.
        {u"ByVal ByVal x", u"ByVal ", u"", Text, u"ByVal x"},
        {u"ByVal a, ByVal b", u"ByVal ", u"", Text, u"a, b"},
        {u"aaa", u"a", u"", Exact, u"a"},
        {u"x\fy\f", u"\f", u"\r\n", Text, u"x\r\ny\r\n"},
        // Only ASCII letters fold.
        {u"\u00C9t\u00E9", u"\u00E9", u"e", Text, u"\u00C9te"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplaceText(c.Text, c.Searched, c.Replacement, c.Mode), c.Expected);
}

TEST(FindFirstOf, GivesThePositionInTheWholeText) {
    const struct {
        std::int32_t Start;
        std::u16string Text, Set;
        CompareMode Mode;
        std::int32_t Expected;
    } cases[] = {
        {1, u"Index As Long ", u" ,", Text, 6},
        {7, u"Index As Long ", u" ,", Text, 9},
        {6, u"a,b Long, c", u" ,", Text, 9},   // counted from the text's start, not from Start
        {5, u"abcd", u"abcd", Text, 0},       // start past the end
        {1, u"", u" ", Text, 0},
        {1, u"abc", u"", Text, 0},
        {1, u"xyZ", u"z", Text, 3},
        {1, u"xyZ", u"z", Exact, 0},
        {4, u"abc ", u" ,", Text, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(FindFirstOf(c.Start, c.Text, c.Set, c.Mode), c.Expected) << c.Start;
}

TEST(IsValidName, FollowsTheIdentifierRule) {
    enum Flag { No, Yes, Any };
    const struct {
        std::u16string Text;
        Flag Suffix, Dot;
        bool Expected;
    } cases[] = {
        {u"", Any, Any, false},
        {std::u16string(255, u'a'), Any, Any, true},
        {std::u16string(256, u'a'), Any, Any, false},
        {u"_a", Any, Any, false},
        {u"a_1", Any, Any, true},
        {u"1a", Any, Any, false},
        {u"a.b", Any, Yes, true},
        {u"a.b", Any, No, false},
        {u".a", Any, Yes, false},
        {u"a.", Any, Yes, true},
        {u"a..b", Any, Yes, true},
        {u"a%", Yes, Any, true},
        {u"a%", No, Any, false},
        {u"a%b", Yes, Any, false},
        {u"%", Yes, Any, true},
        {u"a!", Yes, Any, true},
        {u"a#", Yes, Any, true},
        {u"a$", Yes, Any, true},
        {u"a&", Yes, Any, true},
        {u"a@", Yes, Any, true},
        {u"a b", Any, Any, false},
        {u"a-b", Any, Any, false},
        {u"a(1)", Any, Any, false},
        {u"Z9", Any, Any, true},
        // Outside 7-bit ASCII nothing is a letter, not even letters of the code page.
        {u"caf\u00E9", Any, Any, false},
        {u"\u00C1", Any, Any, false},  // 'A' with the high bit set
        {u"a\u00FA", Any, Any, false},
        {u"\uFF21", Any, Any, false},  // fullwidth A
        {std::u16string(u"a\0b", 3), Any, Any, false},
    };
    for (const auto& c : cases)
        for (bool suffix : {false, true})
            for (bool dot : {false, true}) {
                if ((c.Suffix == Yes && !suffix) || (c.Suffix == No && suffix)) continue;
                if ((c.Dot == Yes && !dot) || (c.Dot == No && dot)) continue;
                EXPECT_EQ(IsValidName(c.Text, suffix, dot), c.Expected)
                    << "length " << c.Text.size() << " suffix " << suffix << " dot " << dot;
                // The same name as Windows-1252 bytes, where each character is one.
                if (std::ranges::any_of(c.Text, [](char16_t ch) { return ch > 0xFF; })) continue;
                std::string bytes;
                for (const char16_t ch : c.Text) bytes += static_cast<char>(ch);
                EXPECT_EQ(IsValidName(std::string_view(bytes), suffix, dot), c.Expected)
                    << "bytes, length " << bytes.size() << " suffix " << suffix << " dot " << dot;
            }
}

TEST(ShortenedForMessage, KeepsTheStartAndTheEndAroundAnEllipsis) {
    const std::u16string pair = u"\U0001F4D6";  // one character, two code units
    const struct {
        std::u16string Text;
        std::size_t Most;
        std::u16string Expected;
    } cases[] = {
        {u"short", 5, u"short"},
        {u"abcdefgh", 5, u"ab\u2026gh"},
        {u"abcdefghi", 6, u"abc\u2026hi"},
        {u"a" + pair + u"bcdef", 4, u"a" + pair + u"\u2026f"},  // the pair counts as one, kept whole
        {u"abcdef" + pair, 4, u"ab\u2026" + pair},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortenedForMessage(c.Text, c.Most), c.Expected) << c.Most;
    const std::u16string huge(50'000'000, u'a');
    EXPECT_EQ(ShortenedForMessage(huge).size(), kMessageNameLength);
}

TEST(ShortenedForMessage, KeepsShortNamesAndCutsLongOnesAroundAnEllipsisBetweenCharacters) {
    const std::u16string fits(kMessageNameLength, u'a');
    EXPECT_EQ(ShortenedForMessage(fits), fits);
    EXPECT_EQ(ShortenedForMessage(std::string(kMessageNameLength, 'a')), std::string(kMessageNameLength, 'a'));

    const std::u16string path = u"/home/" + std::u16string(50'000'000, u'x') + u"/CBook.cls";
    const std::u16string shown = ShortenedForMessage(path);
    EXPECT_EQ(shown.size(), kMessageNameLength);
    EXPECT_TRUE(shown.starts_with(u"/home/xx"));
    EXPECT_TRUE(shown.ends_with(u"xx/CBook.cls"));
    EXPECT_NE(shown.find(u'\u2026'), std::u16string::npos);

    // Characters of several units stay whole wherever the cut falls.
    for (std::size_t shift = 0; shift < 4; ++shift) {
        const std::u16string pairs = std::u16string(shift, u'a') + [] {
            std::u16string text;
            for (int i = 0; i < 200; ++i) text += u"\U0001F600";
            return text;
        }();
        const std::u16string cut = ShortenedForMessage(pairs);
        EXPECT_LT(cut.size(), pairs.size());
        for (std::size_t i = 0; i < cut.size(); ++i) {
            const bool high = cut[i] >= 0xD800 && cut[i] <= 0xDBFF;
            const bool low = cut[i] >= 0xDC00 && cut[i] <= 0xDFFF;
            if (high) {
                EXPECT_TRUE(i + 1 < cut.size() && cut[i + 1] >= 0xDC00 && cut[i + 1] <= 0xDFFF) << shift;
            }
            if (low) {
                EXPECT_TRUE(i > 0 && cut[i - 1] >= 0xD800 && cut[i - 1] <= 0xDBFF) << shift;
            }
        }
        std::string utf8(shift, 'a');
        for (int i = 0; i < 200; ++i) utf8 += "\xC3\xA9\xE2\x82\xAC";  // e acute, euro sign
        const std::string bytes = ShortenedForMessage(utf8);
        EXPECT_LT(bytes.size(), utf8.size());
        EXPECT_NE(bytes.find("\xE2\x80\xA6"), std::string::npos);
        std::size_t characters = 0;
        for (std::size_t i = 0; i < bytes.size();) {  // every sequence complete
            const auto lead = static_cast<unsigned char>(bytes[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ASSERT_NE(lead & 0xC0, 0x80) << shift << " at " << i;
            ASSERT_LE(i + length, bytes.size());
            for (std::size_t k = 1; k < length; ++k) ASSERT_EQ(static_cast<unsigned char>(bytes[i + k]) & 0xC0, 0x80);
            i += length;
            ++characters;
        }
        EXPECT_EQ(characters, kMessageNameLength);
    }
    // Bytes that are no UTF-8 are cut too.
    EXPECT_LE(ShortenedForMessage(std::string(100'000, '\x80')).size(), 4 * kMessageNameLength);
}

}  // namespace
}  // namespace tavrolin
