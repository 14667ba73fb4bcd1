#include "history/NextField.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrolin {
namespace {

struct Read {
    std::u16string field;
    std::int32_t position;
};

// Reads `count` fields one after the other from `start`, with `delimiters`.
std::vector<Read> ReadFields(const std::u16string& text, std::int32_t start, const std::u16string& delimiters,
                             int count) {
    std::vector<Read> reads;
    std::int32_t position = start;
    for (int i = 0; i < count; ++i) {
        std::u16string field = NextField(text, position, delimiters);
        reads.push_back({std::move(field), position});
    }
    return reads;
}

void ExpectReads(const std::vector<Read>& actual, const std::vector<Read>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].field, expected[i].field) << "read " << i;
        EXPECT_EQ(actual[i].position, expected[i].position) << "read " << i;
    }
}

TEST(NextField, StepsThroughEmptyFieldsAndStartsOverAfterTheEnd) {
    ExpectReads(ReadFields(u"a;;b", 0, u";", 5),
                {{u"a", 3}, {u"", 4}, {u"b", 6}, {u"", 0}, {u"a", 3}});
}

TEST(NextField, PositionRules) {
    struct Case {
        std::u16string text;
        std::int32_t position;
        std::u16string field;
        std::int32_t next;
    };
    const Case cases[] = {
        {u"", 0, u"", 0},          {u"", 1, u"", 0},
        {u"", -7, u"", 0},         {u"", 99, u"", 0},
        {u"ab;c", -5, u"ab", 4},   {u"ab;c", 0, u"ab", 4},
        {u"ab;c", 2, u"b", 4},     {u"ab;c", 4, u"c", 6},
        {u"ab;c", 5, u"", 0},      {u"ab;", 4, u"", 0},
        {u"ab;c", 0x7FFFFFFF, u"", 0},
    };
    for (const Case& c : cases) {
        std::int32_t position = c.position;
        EXPECT_EQ(NextField(c.text, position, u";"), c.field) << c.position;
        EXPECT_EQ(position, c.next) << c.position;
    }
}

TEST(NextField, EmptyDelimitersMeanCommaAndTab) {
    ExpectReads(ReadFields(u"a;b,c\td", 0, u"", 3), {{u"a;b", 5}, {u"c", 7}, {u"d", 9}});
}

TEST(NextField, DelimitersCompareExactly) {
    ExpectReads(ReadFields(u"aXbxc", 0, u"x", 2), {{u"aXb", 5}, {u"c", 7}});
}

TEST(NextField, QuoteIsSpecialOnlyAsFirstCharacter) {
    ExpectReads(ReadFields(u" \"a;b\";c", 0, u";", 3), {{u" \"a", 5}, {u"b\"", 8}, {u"c", 10}});
}

TEST(NextField, QuotedFields) {
    struct Case {
        std::u16string text;
        std::u16string field;
        std::int32_t next;
    };
    const Case cases[] = {
        {u"\"a;b\";c", u"a;b", 7},
        {u"\"say \"\"hi\"\"\";c", u"say \"hi\"", 14},  // doubled quotes count twice
        {u"\"a\"junk;c", u"a", 9},                     // characters after the quote are dropped
        {u"\"a\"junk", u"a", 9},                       // no delimiter follows: past the end
        {u"\"a;b", u"a;b", 6},                         // unterminated: runs to the end
        {u"\"\";c", u"", 4},
        {u"\"\"\"\"", u"\"", 6},
    };
    for (const Case& c : cases) {
        std::int32_t position = 0;
        EXPECT_EQ(NextField(c.text, position, u";"), c.field);
        EXPECT_EQ(position, c.next);
    }
}

TEST(NextField, LeavesTheCallersTextAndDelimitersAlone) {
    const std::u16string text = u"\"x\"\"y\";z";
    const std::u16string delimiters;
    std::int32_t position = 0;
    EXPECT_EQ(NextField(text, position, delimiters), u"x\"y");
    EXPECT_EQ(position, 10);  // ";" is no delimiter here
    EXPECT_EQ(text, u"\"x\"\"y\";z");
    EXPECT_TRUE(delimiters.empty());
}

}  // namespace
}  // namespace tavrolin
