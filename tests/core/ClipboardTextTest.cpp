#include "core/ClipboardText.h"
#include "core/ErrorReport.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

const std::u16string Declaration = u"' member variable for A property\r\nPrivate m_A As Long\r\n";
const std::u16string Procedures = u"\r\n' The A property\r\n\r\nProperty Get A() As Long\r\n";
const std::u16string DeclarationNote = u"' NOTE: move next line of code into declaration section\r\n";
const std::u16string InitNote = u"' NOTE: move next line of code into Form/Class_Initialize event\r\n";

TEST(ClipboardText, PutsEachPieceBehindItsNote) {
    const struct {
        std::u16string Declaration, Init, Expected;
    } cases[] = {
        {u"", u"", Procedures},
        {Declaration, u"m_A = 1", DeclarationNote + Declaration + u"\r\n" + InitNote + u"m_A = 1\r\n" + Procedures},
        {Declaration, u"", DeclarationNote + Declaration + u"\r\n" + Procedures},
        {u"", u"m_A = 1", InitNote + u"m_A = 1\r\n" + Procedures},
    };
    for (const auto& c : cases) EXPECT_EQ(ClipboardText(c.Declaration, c.Init, Procedures), c.Expected);
}

TEST(ErrorReportText, IsDescriptionTwoCarriageReturnsAndTheNumber) {
    EXPECT_EQ(ErrorReportText(VbError(5, u"Invalid procedure call or argument")),
              u"Invalid procedure call or argument\r\r[ErrorCode = 5]");
    EXPECT_EQ(ErrorReportText(VbError(-2147221040, u"OpenClipboard Failed")),
              u"OpenClipboard Failed\r\r[ErrorCode = -2147221040]");
    EXPECT_EQ(ErrorReportText(VbError(0, u"")), u"\r\r[ErrorCode = 0]");
}

}  // namespace
}  // namespace tavrolin
