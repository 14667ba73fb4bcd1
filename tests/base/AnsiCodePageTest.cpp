#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <optional>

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

// One conversion through the C library's iconv; nothing when it refuses the input.
std::optional<std::string> Iconv(const char* to, const char* from, std::string in) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::array<char, 16> out{};
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    ::iconv_close(cd);
    if (done == static_cast<std::size_t>(-1)) return std::nullopt;
    return std::string(out.data(), out.size() - outLeft);
}

bool UndefinedInCp1252(unsigned byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(AnsiCodePage, AgreesWithTheSystemsCp1252Table) {
    ASSERT_TRUE(Iconv("UTF-16LE", "CP1252", "a")) << "iconv has no CP1252";
    for (unsigned byte = 0; byte < 256; ++byte) {
        const auto unit = Iconv("UTF-16LE", "CP1252", std::string(1, static_cast<char>(byte)));
        const char16_t ours = DecodeAnsiChar(static_cast<char>(byte));
        if (!unit) {
            EXPECT_TRUE(UndefinedInCp1252(byte)) << byte;
            EXPECT_EQ(ours, byte) << byte;  // the C1 character of the same value
            continue;
        }
        ASSERT_EQ(unit->size(), 2U) << byte;
        EXPECT_EQ(ours, static_cast<char16_t>(static_cast<unsigned char>((*unit)[0]) |
                                              static_cast<unsigned char>((*unit)[1]) << 8))
            << byte;
    }
    for (unsigned code = 1; code < 0x10000; ++code) {
        if (code >= 0xD800 && code < 0xE000) continue;
        const std::string utf16{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
        const auto byte = Iconv("CP1252", "UTF-16LE", utf16);
        const std::string ours = EncodeAnsi(std::u16string(1, static_cast<char16_t>(code)));
        if (byte) EXPECT_EQ(ours, *byte) << code;
        else if (UndefinedInCp1252(code)) EXPECT_EQ(ours, std::string(1, static_cast<char>(code))) << code;
        else EXPECT_EQ(ours, "?") << code;
    }
}

TEST(Utf8, RoundTripsAndReplacesIllFormedInput) {
    const std::u16string text = u"Gr\u00FC\u00DFe \u20AC \U0001F600";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(FromUtf8("a\xff" "b\xc3"), std::u16string(u"a\uFFFDb\uFFFD"));
    EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace tavrolin
