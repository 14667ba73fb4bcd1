#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin::vbhost {

// Where one line of a text lies: [start, end), `end` at its CR or LF (or the text's end).
struct ScannedLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t first = 0;                       // its first byte that is no blank; `end` when none
    std::size_t colon = std::string_view::npos;  // its first colon, npos when none
};

// Splits a text into lines at every CR and LF, 64 bytes at a time: per block of the text a bit
// for each line break, colon and non-blank byte, so that a line costs a few bit operations.
class LineScanner {
public:
    explicit LineScanner(std::string_view text) : text_(text) {}

    // The line starting at `pos` (below the text's size).
    ScannedLine Line(std::size_t pos) {
        ScannedLine line;
        line.start = pos;
        line.first = std::string_view::npos;
        for (;;) {
            Load(pos / 64);
            const unsigned shift = pos % 64;
            const std::uint64_t breaks = breaks_ >> shift;
            // The bits of this block that lie before the line's break.
            const std::uint64_t within = breaks != 0 ? (breaks & (0 - breaks)) - 1 : ~std::uint64_t{0};
            const std::uint64_t nonBlank = (nonBlank_ >> shift) & within;
            const std::uint64_t colons = (colons_ >> shift) & within;
            if (line.first == std::string_view::npos && nonBlank != 0)
                line.first = pos + static_cast<unsigned>(std::countr_zero(nonBlank));
            if (line.colon == std::string_view::npos && colons != 0)
                line.colon = pos + static_cast<unsigned>(std::countr_zero(colons));
            if (breaks != 0) {
                line.end = pos + static_cast<unsigned>(std::countr_zero(breaks));
                break;
            }
            pos = (pos / 64 + 1) * 64;
        }
        if (line.first == std::string_view::npos) line.first = line.end;
        return line;
    }

private:
    // Makes the masks those of block `block`; bytes past the text's end read as line breaks.
    void Load(std::size_t block) {
        if (block == block_) return;
        block_ = block;
        const std::size_t start = block * 64;
        const std::size_t size = text_.size() - start < 64 ? text_.size() - start : 64;
        char bytes[64];
        const char* data = text_.data() + start;
        if (size < 64) {
            std::memset(bytes, '\n', sizeof bytes);
            std::memcpy(bytes, data, size);
            data = bytes;
        }
        breaks_ = colons_ = nonBlank_ = 0;
#if defined(__SSE2__)
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * part));
            const auto bits = [&](char c) {
                return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)))));
            };
            const unsigned at = 16 * part;
            breaks_ |= (bits('\r') | bits('\n')) << at;
            colons_ |= bits(':') << at;
            nonBlank_ |= (~(bits(' ') | bits('\t')) & 0xFFFF) << at;
        }
#else
        for (unsigned i = 0; i < 64; ++i) {
            const char c = data[i];
            breaks_ |= std::uint64_t{c == '\r' || c == '\n'} << i;
            colons_ |= std::uint64_t{c == ':'} << i;
            nonBlank_ |= std::uint64_t{c != ' ' && c != '\t'} << i;
        }
#endif
    }

    std::string_view text_;
    std::size_t block_ = SIZE_MAX;
    std::uint64_t breaks_ = 0;
    std::uint64_t colons_ = 0;
    std::uint64_t nonBlank_ = 0;
};

// The number of lines that end in `text`: at each LF, and at each CR not followed by an LF.
inline std::size_t CountLineEnds(std::string_view text) {
    std::size_t count = 0;
    std::size_t pos = 0;
#if defined(__SSE2__)
    // Per byte lane a counter (a match is -1, so subtracting counts it), summed every 255 rounds;
    // the byte after each block is looked at, for a CR's LF.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (pos + 17 <= text.size()) {
        __m128i counts = _mm_setzero_si128();
        for (int round = 0; round < 255 && pos + 17 <= text.size(); ++round, pos += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(chunk, cr));
            counts = _mm_sub_epi8(_mm_sub_epi8(counts, _mm_cmpeq_epi8(chunk, lf)), loneCr);
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) + static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; pos < text.size(); ++pos)
        if (text[pos] == '\n' || (text[pos] == '\r' && (pos + 1 == text.size() || text[pos + 1] != '\n'))) ++count;
    return count;
}

}  // namespace tavrolin::vbhost
