#include "history/NextField.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace tavrolin {

namespace {

constexpr char16_t kQuote = u'"';

// The 1-based position behind the delimiter at index `delimiter`, or one past the end plus one
// when the text ended first.
std::int32_t PositionAfter(std::size_t delimiter, std::size_t length) {
    const std::size_t next = delimiter < length ? delimiter + 2 : length + 2;
    return static_cast<std::int32_t>(
        std::min<std::size_t>(next, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::u16string NextField(const std::u16string& text, std::int32_t& position,
                         const std::u16string& delimiters) {
    const std::u16string_view delimiterSet =
        delimiters.empty() ? std::u16string_view(u",\t") : std::u16string_view(delimiters);
    const auto isDelimiter = [delimiterSet](char16_t c) {
        return delimiterSet.find(c) != std::u16string_view::npos;
    };
    const std::size_t length = text.size();
    const std::size_t start = position <= 0 ? 0 : static_cast<std::size_t>(position) - 1;
    if (start >= length) {
        position = 0;
        return {};
    }

    if (text[start] != kQuote) {
        const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                      isDelimiter);
        const auto stop = static_cast<std::size_t>(end - text.begin());
        position = PositionAfter(stop, length);
        return text.substr(start, stop - start);
    }

    std::u16string field;
    std::size_t next = start + 1;
    for (;;) {
        const std::size_t quote = text.find(kQuote, next);
        if (quote == std::u16string::npos) {  // unterminated: runs to the end
            field.append(text, next, std::u16string::npos);
            next = length;
            break;
        }
        field.append(text, next, quote - next);
        if (quote + 1 < length && text[quote + 1] == kQuote) {
            field += kQuote;
            next = quote + 2;
            continue;
        }
        next = quote + 1;
        break;
    }
    const auto end =
        std::find_if(text.begin() + static_cast<std::ptrdiff_t>(next), text.end(), isDelimiter);
    position = PositionAfter(static_cast<std::size_t>(end - text.begin()), length);
    return field;
}

}  // namespace tavrolin
