/*
 * Checks the tokenizer and the keyword table. Each line is turned into a string with one letter
 * for each character, telling the kind of the token that covers it, so a wrong border or kind
 * shows at its exact column. The keyword test covers spelling lookup and the reserved-word check.
 */
#include "vbtext/Keywords.h"
#include "vbtext/Tokens.h"

#include <gtest/gtest.h>

namespace tavrolin::vbtext {
namespace {

// The kind of each character's token, as letters.
std::string Kinds(std::u16string_view line) {
    // A character that no token covers keeps its question mark and fails the comparison.
    std::string map(line.size(), '?');
    ForEachToken(line, [&](const Token& token) {
        // Indexed by the numeric value of the token's kind, so the letters must stay in the order
        // of that enum and a new kind needs its letter here.
        static constexpr char kLetters[] = {'.', 'n', 'k', '9', 'd', 's', 'c', '_', 'o'};
        for (std::size_t i = token.offset; i < token.offset + token.length; ++i)
            map[i] = kLetters[static_cast<int>(token.kind)];
    });
    return map;
}

// A type suffix belongs to its name, a doubled quote stays inside its string, and an unclosed
// string runs to the end of the line. Rem after a dot is a name, and the # of "Print #1" starts no
// date.
TEST(Tokens, EachLineSplitsIntoItsTokens) {
    const struct {
        std::u16string_view line;
        std::string kinds;
    } cases[] = {
        {u"Dim s$, n& ' x", "kkk.nno.nn.ccc"},
        {u"x = \"a \"\"b\"\" c\" & y", "n.o.sssssssssss.o.n"},
        {u"x = \"open", "n.o.sssss"},
        {u"Rem all of it", "ccccccccccccc"},
        {u"x.Rem = 1: Remark = 2", "nonnn.o.9o.nnnnnn.o.9"},
        {u"y = 1.5E+3 + .5 + 7& + &HFF& + &O17", "n.o.999999.o.99.o.99.o.99999.o.9999"},
        {u"d = #1/2/2000# Or #12:30 PM#", "n.o.dddddddddd.kk.dddddddddd"},
        {u"Print #1, x", "nnnnn.o9o.n"},
        {u"#If Win32 Then", "kkk.nnnnn.kkkk"},
        {u"#End If", "kkkk.kk"},
        {u"Set [Type] = Me!Box", "kkk.nnnnnn.o.kkonnn"},
        {u"a = b _", "n.o.n._"},
        {u"a = b_", "n.o.nn"},
        {u"If x <> 1 Then", "kk.n.oo.9.kkkk"},
        {u"\u00E9t\u00E9 = 1", "nnn.o.9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kinds(c.line), c.kinds) << std::string(c.line.begin(), c.line.end());
}

TEST(Keywords, OneTableGivesSpellingAndReservation) {
    // The lookup ignores case and returns the table's spelling; a word that is not in the table
    // gives an empty one.
    EXPECT_EQ(KeywordSpelling(u"byval"), u"ByVal");
    EXPECT_EQ(KeywordSpelling(u"WITHEVENTS"), u"WithEvents");
    EXPECT_EQ(KeywordSpelling(u"Left"), u"");
    // The message shows the word's length because a narrow stream does not print 16-bit text.
    for (const char16_t* word : {u"Type", u"step", u"PROPERTY", u"Dim", u"End", u"Xor", u"Rem"})
        EXPECT_TRUE(IsReservedWord(word)) << std::u16string_view(word).size();
    // Keywords VB accepts as member names, and names of built-in functions.
    for (const char16_t* word : {u"Get", u"Error", u"Open", u"Left", u"Name", u"Text", u"Typed", u""})
        EXPECT_FALSE(IsReservedWord(word)) << std::u16string_view(word).size();
    EXPECT_TRUE(IsLanguageKeyword(u"Attribute"));
}

}  // namespace
}  // namespace tavrolin::vbtext
