#include "vbtext/Continuation.h"
#include "vbtext/Statements.h"

#include <gtest/gtest.h>

namespace tavrolin::vbtext {
namespace {

// The one continuation rule, for bytes and for 16-bit text alike.
TEST(Continuation, AnUnderscoreAfterABlankOrAloneContinuesTheLine) {
    const struct {
        std::string_view line;
        bool continues;
        std::string_view joined;  // the line without its mark
    } cases[] = {
        {"x = 1 _", true, "x = 1 "},
        {"x = 1 _  ", true, "x = 1 "},     // blanks after the mark
        {"x = 1\t_", true, "x = 1\t"},     // a tab before it
        {"_", true, ""},                    // a line that is only the mark
        {"   _\t", true, "   "},
        {"a_", false, ""},                  // the end of a name
        {"x = \"_", false, ""},             // the end of a string
        {"x = 1 _ '", false, ""},           // a comment after it
        {"x = 1 __", false, ""},
        {"", false, ""},
        {"  ", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EndsWithContinuation(c.line), c.continues) << c.line;
        const std::u16string wide(c.line.begin(), c.line.end());
        EXPECT_EQ(EndsWithContinuation(std::u16string_view(wide)), c.continues) << c.line;
        if (c.continues) {
            EXPECT_EQ(WithoutContinuation(c.line), c.joined) << c.line;
        }
    }
}

TEST(Continuation, LogicalLinesJoinTheirPhysicalLines) {
    EXPECT_EQ(JoinContinuedLines({u"Private a As Long, _", u"  b As Date"}), u"Private a As Long,   b As Date");
    const std::vector<std::u16string> lines{u"Dim a, _", u"b", u"x = 1\t_", u"  + 2", u"", u"last _"};
    EXPECT_EQ(LogicalLinesOf(u"Dim a, _\r\nb\rx = 1\t_\n  + 2\r\n\r\nlast _"),
              (std::vector<std::u16string>{u"Dim a, b", u"x = 1\t  + 2", u"", u"last "}));
}

}  // namespace
}  // namespace tavrolin::vbtext
