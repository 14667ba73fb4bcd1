/*
 * Checks the text form of one remembered property: BuildHistoryRecord turns a request into a line
 * of nine fields parted by semicolons, and ReadHistoryRecord turns such a line back into texts.
 * Most tests send awkward values both ways and look at the neighbouring fields too, since a badly
 * quoted value would shift them. Others fix how older, short or malformed lines are read.
 */
#include "history/HistoryRecord.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tavrolin {

// GoogleTest finds this by the namespace of its argument, so it has to stay outside the unnamed
// namespace. It lists the fields in record order, which makes a shifted field easy to see.
void PrintTo(const HistoryFields& f, std::ostream* os) {
    *os << ::testing::PrintToString(std::vector<std::u16string>{f.Name, f.Arguments, f.MemberVariable,
                                                                f.InitValue, f.DataType, f.ObjectState,
                                                                f.Kind, f.Scope, f.Description});
}

namespace {

PropertyRequest Count() {
    PropertyRequest request;
    request.Name = u"Count";
    request.Arguments = u"ByVal Index As Long";
    request.MemberVariable = u"m_Count";
    request.InitValue = u"0";
    request.DataType = u"Long";
    request.ObjectState = 0;
    request.Kind = PropertyKind::ReadOnly;
    request.Scope = Scope::Friend;
    request.Description = u"Number of \"items\"\r\nin the list";
    // The record has no field for this, so setting it must not alter the line.
    request.DefaultMember = true;
    return request;
}

TEST(HistoryRecord, QuoteTextDoublesEveryQuote) {
    EXPECT_EQ(QuoteText(u""), u"\"\"");
    // The three quotes inside become six, and the enclosing pair makes eight.
    EXPECT_EQ(QuoteText(u"a\"b\"\"c"), u"\"a\"\"b\"\"\"\"c\"");
}

TEST(HistoryRecord, IsOneLineOfNineFields) {
    // The line break in the description is stored as a form feed, since a real one would end the
    // record in the file.
    EXPECT_EQ(BuildHistoryRecord(Count()),
              u"Count;ByVal Index As Long;m_Count;0;Long;0;1;2;\"Number of \"\"items\"\"\fin the list\"");
    PropertyRequest bare;
    bare.Name = u"Tag";
    bare.DataType = u"Variant";
    bare.ObjectState = 2;
    // A scope outside the enumeration is written as its plain number. The description is quoted
    // even when it is empty, unlike the other empty fields.
    bare.Scope = static_cast<Scope>(-1);
    EXPECT_EQ(BuildHistoryRecord(bare), u"Tag;;;;Variant;2;0;-1;\"\"");
}

TEST(HistoryRecord, ReadsBackWhatWasWritten) {
    const HistoryFields fields = ReadHistoryRecord(BuildHistoryRecord(Count()));
    EXPECT_EQ(fields, (HistoryFields{u"Count", u"ByVal Index As Long", u"m_Count", u"0", u"Long", u"0", u"1",
                                     u"2", u"Number of \"items\"\r\nin the list"}));
    EXPECT_EQ(HistoryRecordKey(BuildHistoryRecord(Count())), u"Count");
}

TEST(HistoryRecord, ArgumentsAndInitialValuesRoundTripExactly) {
    // Semicolons and quotes are what could break the line apart: at the start, inside, at the end
    // and alone.
    const std::u16string values[] = {
        u"a; b",      u"\"quoted\"", u"\"\"",      u"\"a;b\" & \"c\"", u"\"",
        u"x \"y\" z", u";",          u"trailing;", u"",
    };
    for (const std::u16string& value : values) {
        PropertyRequest request = Count();
        request.Arguments = value;
        request.InitValue = value;
        const HistoryFields fields = ReadHistoryRecord(BuildHistoryRecord(request));
        EXPECT_EQ(fields.Arguments, value);
        EXPECT_EQ(fields.InitValue, value);
        // A field behind the awkward values: it would hold something else if one of them had split
        // the record.
        EXPECT_EQ(fields.DataType, u"Long");
        EXPECT_EQ(fields.Description, request.Description);
    }
}

TEST(HistoryRecord, DescriptionsRoundTrip) {
    // The lone line feed in "a\nb" comes back as it was and is not widened to a pair.
    const std::u16string descriptions[] = {
        u"", u"one, two", u"\"", u"line 1\r\nline 2\r\n\r\nline 4\r\n", u"a\nb", u"tab\there",
    };
    for (const std::u16string& description : descriptions) {
        PropertyRequest request = Count();
        request.Description = description;
        EXPECT_EQ(ReadHistoryRecord(BuildHistoryRecord(request)).Description, description);
    }
}

TEST(HistoryRecord, ALoneCarriageReturnCannotSplitTheRecord) {
    PropertyRequest request = Count();
    request.Description = u"a\rb";
    const std::u16string record = BuildHistoryRecord(request);
    EXPECT_EQ(record.find(u'\r'), std::u16string::npos);
    // A lone carriage return is not restored as such: it comes back as a full line break.
    EXPECT_EQ(ReadHistoryRecord(record).Description, u"a\r\nb");
}

TEST(HistoryRecord, RecordsOfTheOldRuleReadAsBefore) {
    // Values were written unquoted: a leading quote is read by the quoted-field rule, and a
    // semicolon splits the field so that every later field comes one place late.
    EXPECT_EQ(ReadHistoryRecord(u"S;;m_S;\"Hello \"\"you\"\"\";String;0;0;0;\"\"").InitValue, u"Hello \"you\"");
    EXPECT_EQ(ReadHistoryRecord(u"S;;m_S;\"\";String;0;0;0;\"\"").InitValue, u"");
    // The unquoted arguments "a;b" fill two fields, so "b" lands in the member variable and "m_P"
    // in the initial value. The ninth field takes the rest of the line, semicolon included.
    const HistoryFields shifted = ReadHistoryRecord(u"P;a;b;m_P;;Long;0;0;0;\"d\"");
    EXPECT_EQ(shifted, (HistoryFields{u"P", u"a", u"b", u"m_P", u"", u"Long", u"0", u"0", u"0;\"d\""}));
}

TEST(HistoryRecord, UnquotedDescriptionEndsAtAComma) {
    // Without quotes a comma ends the description; with them, whatever follows the closing quote
    // is dropped.
    EXPECT_EQ(ReadHistoryRecord(u"P;;;;Long;0;0;0;one, two").Description, u"one");
    EXPECT_EQ(ReadHistoryRecord(u"P;;;;Long;0;0;0;\"one\" junk, two").Description, u"one");
}

TEST(HistoryRecord, MissingFieldsReadAsEmptyRatherThanStartingOver) {
    // A line that ends early leaves the fields behind it empty, and an empty line gives nine empty
    // fields.
    EXPECT_EQ(ReadHistoryRecord(u"P;x"), (HistoryFields{u"P", u"x", u"", u"", u"", u"", u"", u"", u""}));
    EXPECT_EQ(ReadHistoryRecord(u"P;;;;Long;1"),
              (HistoryFields{u"P", u"", u"", u"", u"Long", u"1", u"", u"", u""}));
    EXPECT_EQ(ReadHistoryRecord(u""), HistoryFields{});
}

TEST(HistoryRecord, ParseWholeNumber) {
    // The result has to fit 16 bits, so 32767 passes and 32768 does not. Spaces around the number
    // and one sign are accepted; a fraction is refused instead of rounded, and so is a digit
    // outside ASCII.
    const struct {
        std::u16string text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {u"0", 0},         {u"3", 3},           {u"-1", -1},           {u" 2 ", 2},
        {u"+2", 2},        {u"32767", 32767},   {u"-32768", -32768},   {u"", std::nullopt},
        {u"  ", std::nullopt}, {u"32768", std::nullopt}, {u"1.5", std::nullopt}, {u"2x", std::nullopt},
        {u"+-2", std::nullopt}, {u"\uFF11", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value);
}

}  // namespace
}  // namespace tavrolin
