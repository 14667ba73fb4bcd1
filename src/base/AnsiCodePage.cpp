/*
 * Converts between bytes of the ANSI code page and 16-bit characters. Only the bytes 0x80 to 0x9F
 * need a table; every other byte has the value of its character, which lets decoding widen runs of
 * ASCII in blocks. Decoding writes exactly one character for each byte, so the caller can size the
 * buffer beforehand, while encoding may give fewer bytes than there were units.
 */
#include "base/AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin {

namespace {

// Characters of the bytes 0x80..0x9F; the undefined bytes map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), c);
    // The place in the table gives the byte: 0x2122 is at index 25, so it becomes 0x80 + 25 =
    // 0x99.
    if (it != kHighControls.end()) return static_cast<char>(0x80 + (it - kHighControls.begin()));
    return '?';
}

char16_t DecodeByte(std::uint8_t b) { return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t{b}; }

}  // namespace

std::u16string DecodeAnsi(std::string_view bytes) {
    std::u16string out;
    out.resize(bytes.size());
    DecodeAnsiInto(bytes, out.data());
    return out;
}

// Nothing is checked about the room at `to`: it must hold bytes.size() characters, and no
// terminator is written.
void DecodeAnsiInto(std::string_view bytes, char16_t* to) noexcept {
    const char* in = bytes.data();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time while they are ASCII, whose characters are the bytes widened.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // The mask collects the top bit of each byte, so a value other than zero means at least
        // one byte is not ASCII. The whole block then goes through the table lookup, and the next
        // block is tried the fast way again.
        if (_mm_movemask_epi8(chunk) != 0) {
            for (std::size_t j = i; j < i + 16; ++j) to[j] = DecodeByte(static_cast<std::uint8_t>(in[j]));
            continue;
        }
        // Interleaving with zero puts a zero high byte after each ASCII byte, which is its
        // little-endian 16-bit character.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(chunk, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
    // Then eight, for short texts such as names.
    if (i + 8 <= bytes.size()) {
        const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(chunk) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(chunk, zero));
            i += 8;
        }
    }
#endif
    // Takes what the blocks left over, or the whole text where SSE2 is not available.
    for (; i < bytes.size(); ++i) to[i] = DecodeByte(static_cast<std::uint8_t>(in[i]));
}

char16_t DecodeAnsiChar(char byte) noexcept { return DecodeByte(static_cast<std::uint8_t>(byte)); }

std::string EncodeAnsi(std::u16string_view text) {
    std::string out;
    AppendAnsi(out, text);
    return out;
}

void AppendAnsi(std::string& out, std::u16string_view text) {
    const std::size_t start = out.size();
    out.resize(start + text.size());  // a surrogate pair gives one byte, so this is enough
    char* next = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;  // one character outside the code page
        *next++ = c < 0x80 ? static_cast<char>(c) : EncodeChar(c);
    }
    // Drops the room that surrogate pairs did not use: "a" followed by one pair is three units but
    // only the two bytes "a?".
    out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace tavrolin
