#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin::vbtext {

// Line ends found 64 bytes at a time: per block of a text a bit for each CR or LF, each byte of
// one marked kind (a colon, a field separator) and each byte that is no blank, so that a line
// costs a few bit operations.
struct BlockMasks {
    std::uint64_t breaks = 0;
    std::uint64_t marked = 0;
    std::uint64_t nonBlank = 0;
};

// The masks of the 64 bytes at `block`.
inline BlockMasks MasksOf(const char* block, char marked) noexcept {
    BlockMasks masks;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i mark = _mm_set1_epi8(marked);
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const auto bits = [&](__m128i match) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(match)));
        };
        const unsigned at = 16 * part;
        masks.breaks |= bits(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))) << at;
        masks.marked |= bits(_mm_cmpeq_epi8(chunk, mark)) << at;
        masks.nonBlank |= (~bits(_mm_or_si128(_mm_cmpeq_epi8(chunk, space), _mm_cmpeq_epi8(chunk, tab))) & 0xFFFF) << at;
    }
#else
    for (unsigned i = 0; i < 64; ++i) {
        const char c = block[i];
        masks.breaks |= std::uint64_t{c == '\r' || c == '\n'} << i;
        masks.marked |= std::uint64_t{c == marked} << i;
        masks.nonBlank |= std::uint64_t{c != ' ' && c != '\t'} << i;
    }
#endif
    return masks;
}

// Where one line of a text lies: [start, end), `end` at its CR or LF (or the text's end).
struct ScannedLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t first = 0;                        // its first byte that is no blank; `end` when none
    std::size_t marked = std::string_view::npos;  // its first marked byte, npos when none
};

// Splits a text into lines at every CR and LF, a block of masks at a time.
class LineScanner {
public:
    explicit LineScanner(std::string_view text, char marked = ':') : text_(text), mark_(marked) {}

    // The line starting at `pos` (below the text's size).
    ScannedLine Line(std::size_t pos) {
        ScannedLine line;
        line.start = pos;
        line.first = std::string_view::npos;
        for (;;) {
            Load(pos / 64);
            const unsigned shift = pos % 64;
            const std::uint64_t breaks = masks_.breaks >> shift;
            // The bits of this block that lie before the line's break.
            const std::uint64_t within = breaks != 0 ? (breaks & (0 - breaks)) - 1 : ~std::uint64_t{0};
            const std::uint64_t nonBlank = (masks_.nonBlank >> shift) & within;
            const std::uint64_t marked = (masks_.marked >> shift) & within;
            if (line.first == std::string_view::npos && nonBlank != 0)
                line.first = pos + static_cast<unsigned>(std::countr_zero(nonBlank));
            if (line.marked == std::string_view::npos && marked != 0)
                line.marked = pos + static_cast<unsigned>(std::countr_zero(marked));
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
        masks_ = MasksOf(data, mark_);
    }

    std::string_view text_;
    char mark_;
    std::size_t block_ = SIZE_MAX;
    BlockMasks masks_;
};

// Calls take(line, field) for every line of `bytes` that is not empty, in order: the lines
// ForEachLine gives less the empty ones, which are exactly the runs of bytes between line
// breaks. `field` is the length of the text before the line's first `separator`, or npos when it
// has none.
template <typename Take>
void ForEachNonEmptyLine(std::string_view bytes, char separator, Take&& take) {
    constexpr std::size_t kNone = std::string_view::npos;
    constexpr std::size_t kBlock = 64;
    std::size_t lineStart = 0;
    std::size_t field = kNone;  // where the current line's first separator is, once found
    // Hands on each line that ends in the block at `base`; the separators of lines handed on are
    // cleared from the mask as they go, so that those left are the current line's.
    const auto scan = [&](std::size_t base, BlockMasks masks) {
        std::uint64_t breaks = masks.breaks;
        std::uint64_t separators = masks.marked;
        while (breaks != 0) {
            const int at = std::countr_zero(breaks);
            const std::size_t stop = base + static_cast<std::size_t>(at);
            const std::uint64_t before = separators & ((std::uint64_t{1} << at) - 1);
            if (field == kNone && before != 0) field = base + static_cast<std::size_t>(std::countr_zero(before));
            if (stop > lineStart)
                take(bytes.substr(lineStart, stop - lineStart), field == kNone ? kNone : field - lineStart);
            lineStart = stop + 1;
            field = kNone;
            separators &= ~((std::uint64_t{2} << at) - 1);  // through the break (all for at == 63)
            breaks &= breaks - 1;
        }
        if (field == kNone && separators != 0) field = base + static_cast<std::size_t>(std::countr_zero(separators));
    };
    std::size_t base = 0;
    for (; bytes.size() - base >= kBlock; base += kBlock) scan(base, MasksOf(bytes.data() + base, separator));
    if (base < bytes.size()) {
        char tail[kBlock] = {};
        const std::size_t left = bytes.size() - base;
        std::memcpy(tail, bytes.data() + base, left);
        BlockMasks masks = MasksOf(tail, separator);
        const std::uint64_t inside = (std::uint64_t{1} << left) - 1;
        masks.breaks &= inside;
        masks.marked &= inside;
        scan(base, masks);
    }
    if (lineStart < bytes.size())
        take(bytes.substr(lineStart), field == kNone ? kNone : field - lineStart);
}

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

}  // namespace tavrolin::vbtext
