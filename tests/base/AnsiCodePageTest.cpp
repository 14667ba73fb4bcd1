#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <array>
#include <cerrno>
#include <optional>
#include <string_view>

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

// One conversion between code page 1252 and UTF-16LE by the system: the C library's iconv, or
// Windows' own tables (no best fit, no default character); nothing when it refuses the input.
#ifdef _WIN32
std::optional<std::string> Iconv(const char* to, const char*, std::string in) {
    if (std::string_view(to) == "UTF-16LE") {
        std::array<wchar_t, 8> out{};
        const int n = ::MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                                            out.data(), static_cast<int>(out.size()));
        if (n <= 0) return std::nullopt;
        std::string bytes;
        for (int i = 0; i < n; ++i) {
            bytes += static_cast<char>(out[i] & 0xFF);
            bytes += static_cast<char>(out[i] >> 8);
        }
        return bytes;
    }
    std::wstring wide;
    for (std::size_t i = 0; i + 1 < in.size(); i += 2)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(in[i]) | static_cast<unsigned char>(in[i + 1]) << 8);
    std::array<char, 16> out{};
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                        out.data(), static_cast<int>(out.size()), nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    return std::string(out.data(), static_cast<std::size_t>(n));
}
#else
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
#endif

bool UndefinedInCp1252(unsigned byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(AnsiCodePage, AgreesWithTheSystemsCp1252Table) {
    ASSERT_TRUE(Iconv("UTF-16LE", "CP1252", "a")) << "the system cannot convert code page 1252";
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
