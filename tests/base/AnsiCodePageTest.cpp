#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(AnsiCodePage, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(EncodeAnsi(DecodeAnsi(all)), all);
}

TEST(AnsiCodePage, MapsTheHighControlRange) {
    EXPECT_EQ(DecodeAnsi("\x80\x81\x9f\xe9"), std::u16string(u"\u20AC\u0081\u0178\u00E9"));
}

TEST(AnsiCodePage, UnrepresentableCharactersBecomeOneQuestionMark) {
    EXPECT_EQ(EncodeAnsi(u"a\u4E2Db\U0001F600c\u0080"), "a?b?c?");
}

TEST(Utf8, RoundTripsAndReplacesIllFormedInput) {
    const std::u16string text = u"Gr\u00FC\u00DFe \u20AC \U0001F600";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(FromUtf8("a\xff" "b\xc3"), std::u16string(u"a\uFFFDb\uFFFD"));
    EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace tavrolin
