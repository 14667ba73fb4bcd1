#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin {

// The lines of a text file that are not empty, each with the place of its first separator, found
// in one pass over the bytes, 64 at a time.

namespace line_scan {

// Bit i of `breaks` is set for a CR or LF at block[i], of `separators` for the separator there.
struct BlockMasks {
    std::uint64_t breaks;
    std::uint64_t separators;
};

inline BlockMasks MasksOf(const char* block, char separator) noexcept {
    std::uint64_t breaks = 0;
    std::uint64_t separators = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i sep = _mm_set1_epi8(separator);
    for (int k = 0; k < 4; ++k) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
        const auto lineBreaks = static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
        const auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, sep)));
        breaks |= std::uint64_t{lineBreaks} << (16 * k);
        separators |= std::uint64_t{found} << (16 * k);
    }
#else
    for (int i = 0; i < 64; ++i) {
        breaks |= std::uint64_t{block[i] == '\r' || block[i] == '\n'} << i;
        separators |= std::uint64_t{block[i] == separator} << i;
    }
#endif
    return {breaks, separators};
}

}  // namespace line_scan

// Calls take(line, field) for every line of `bytes` that is not empty, in order: the lines that
// ForEachLineOf gives (CR LF, a lone CR and a lone LF each end one) less the empty ones, which
// are exactly the runs of bytes between line breaks. `field` is the length of the text before
// the line's first `separator`, or npos when it has none.
template <typename Take>
void ForEachNonEmptyLine(std::string_view bytes, char separator, Take&& take) {
    constexpr std::size_t kNone = std::string_view::npos;
    constexpr std::size_t kBlock = 64;
    std::size_t lineStart = 0;
    std::size_t field = kNone;  // where the current line's first separator is, once found
    // Hands on each line that ends in the block at `base`; the separators of lines handed on are
    // cleared from the mask as they go, so that those left are the current line's.
    const auto scan = [&](std::size_t base, line_scan::BlockMasks masks) {
        std::uint64_t breaks = masks.breaks;
        std::uint64_t separators = masks.separators;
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
    for (; bytes.size() - base >= kBlock; base += kBlock) scan(base, line_scan::MasksOf(bytes.data() + base, separator));
    if (base < bytes.size()) {
        char tail[kBlock] = {};
        const std::size_t left = bytes.size() - base;
        std::memcpy(tail, bytes.data() + base, left);
        line_scan::BlockMasks masks = line_scan::MasksOf(tail, separator);
        const std::uint64_t inside = (std::uint64_t{1} << left) - 1;
        masks.breaks &= inside;
        masks.separators &= inside;
        scan(base, masks);
    }
    if (lineStart < bytes.size())
        take(bytes.substr(lineStart), field == kNone ? kNone : field - lineStart);
}

}  // namespace tavrolin
