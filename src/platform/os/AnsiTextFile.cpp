#include "platform/os/AnsiTextFile.h"

#include "platform/os/Files.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrolin {

std::string_view WithoutByteOrderMark(std::string_view bytes) noexcept {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
}

std::size_t FindLineBreak(std::string_view bytes, std::size_t from) noexcept {
    const char* data = bytes.data();
    std::size_t i = from;
#if defined(__SSE2__)
    // Sixteen bytes at a time: lines are long and breaks rare.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= bytes.size(); i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < bytes.size(); ++i)
        if (data[i] == '\r' || data[i] == '\n') return i;
    return std::string_view::npos;
}

std::vector<std::u16string> SplitAnsiLines(std::string_view bytes) {
    std::vector<std::u16string> lines;
    ForEachLineOf(WithoutByteOrderMark(bytes),
                  [&lines](std::string_view line, std::string_view) { lines.push_back(DecodeAnsi(line)); });
    return lines;
}

std::vector<std::u16string> ReadAnsiLines(const std::filesystem::path& path) {
    return SplitAnsiLines(ReadFileBytes(path));
}

}  // namespace tavrolin
