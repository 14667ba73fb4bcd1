#include "base/TextHelpers.h"

#include <string_view>
#include <type_traits>

#include <algorithm>

namespace tavrolin {

namespace {

// `name` shortened to `most` characters around an ellipsis, half of the rest before it;
// `starts(i)` tells whether a character begins at unit i.
template <class Char, class Starts>
std::basic_string<Char> Shortened(std::basic_string_view<Char> name, std::basic_string_view<Char> ellipsis,
                                  std::size_t most, Starts starts) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size() && characters <= most; ++i)
        if (starts(i)) ++characters;
    if (characters <= most) return std::basic_string<Char>(name);
    const std::size_t head = most / 2;
    const std::size_t tail = most > head ? most - head - 1 : 0;
    // The unit where the head's last character ends, and where the tail's first one begins.
    std::size_t headEnd = 0;
    for (std::size_t seen = 0; headEnd < name.size(); ++headEnd)
        if (starts(headEnd) && seen++ == head) break;
    std::size_t tailBegin = name.size();
    for (std::size_t seen = 0; tailBegin > headEnd && seen < tail;)
        if (starts(--tailBegin)) ++seen;
    std::basic_string<Char> shown(name.substr(0, headEnd));
    shown += ellipsis;
    shown += name.substr(tailBegin);
    return shown;
}

}  // namespace

std::u16string ShortenedForMessage(std::u16string_view name, std::size_t most) {
    // A low surrogate continues the character its high surrogate began.
    return Shortened<char16_t>(name, u"\u2026", most, [&](std::size_t i) {
        return !(name[i] >= 0xDC00 && name[i] <= 0xDFFF && i > 0 && name[i - 1] >= 0xD800 && name[i - 1] <= 0xDBFF);
    });
}

std::string ShortenedForMessage(std::string_view utf8Name, std::size_t most) {
    // A continuation byte (10xxxxxx) continues the character before it, up to three of them.
    const auto continues = [&](std::size_t i) { return (static_cast<unsigned char>(utf8Name[i]) & 0xC0) == 0x80; };
    return Shortened<char>(utf8Name, "\xE2\x80\xA6", most, [&](std::size_t i) {
        return !continues(i) || i == 0 || (i >= 3 && continues(i - 1) && continues(i - 2) && continues(i - 3));
    });
}

std::u16string ToLowerAscii(std::u16string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldCase);
    return text;
}

std::string ToLowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), FoldAscii<char>);
    return text;
}

bool TextEquals(std::u16string_view a, std::u16string_view b) noexcept {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

namespace {

bool SameChar(char16_t a, char16_t b, CompareMode mode) noexcept {
    return mode == CompareMode::TextCompare ? FoldCase(a) == FoldCase(b) : a == b;
}

}  // namespace

std::int32_t FindText(std::int32_t start, const std::u16string& text, const std::u16string& searched,
                      CompareMode mode) {
    if (start < 1) start = 1;
    const auto from = static_cast<std::size_t>(start - 1);
    // `from` may equal the text's size, which is the position just past the end. It is checked
    // first, so that the subtraction after it cannot wrap around.
    if (from > text.size() || searched.size() > text.size() - from) return 0;
    const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                 searched.begin(), searched.end(),
                                 [mode](char16_t a, char16_t b) { return SameChar(a, b, mode); });
    // An empty `searched` is found at the start position itself, even just past the end: in "abc"
    // from 4 the result is 4.
    if (hit == text.end() && !searched.empty()) return 0;
    return static_cast<std::int32_t>(hit - text.begin()) + 1;
}

std::u16string ReplaceText(const std::u16string& text, const std::u16string& searched,
                           const std::u16string& replacement, CompareMode mode) {
    // An empty text would be found at every start position, and a replacement that is not empty
    // would then lengthen the result forever.
    if (searched.empty()) return text;
    std::u16string result = text;
    std::int32_t start = 1;
    for (;;) {
        const std::int32_t pos = FindText(start, result, searched, mode);
        if (pos == 0) return result;
        result.replace(static_cast<std::size_t>(pos - 1), searched.size(), replacement);
        // Going on past the inserted text keeps a replacement that contains the searched text from
        // being replaced again: "a" by "aa" in "aba" gives "aabaa" and ends.
        start = replacement.empty() ? pos + 1 : pos + static_cast<std::int32_t>(replacement.size());
    }
}

std::int32_t FindFirstOf(std::int32_t start, const std::u16string& text, const std::u16string& set,
                         CompareMode mode) {
    const auto length = static_cast<std::int32_t>(text.size());
    // A start below 1 counts as 1; one past the end skips the loop and gives 0.
    for (std::int32_t i = std::max(start, 1); i <= length; ++i) {
        const char16_t c = text[static_cast<std::size_t>(i - 1)];
        if (std::any_of(set.begin(), set.end(), [&](char16_t s) { return SameChar(c, s, mode); }))
            return i;
    }
    return 0;
}

namespace {

template <typename Char>
bool IsValidNameOf(std::basic_string_view<Char> text, bool suffixAllowed, bool dotAllowed) {
    const std::size_t length = text.size();
    if (length == 0 || length > 255) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
        const bool first = i == 0;
        const bool last = i + 1 == length;
        bool allowed = false;
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            allowed = true;
        else if ((c >= u'0' && c <= u'9') || c == u'_')
            allowed = !first;
        else if (c == u'.')
            allowed = !first && dotAllowed;
        else if (std::u16string_view(u"!#$%&@").find(c) != std::u16string_view::npos)
            allowed = last && suffixAllowed;
        if (!allowed) return false;
    }
    return true;
}

}  // namespace

bool IsValidName(const std::u16string& text, bool suffixAllowed, bool dotAllowed) {
    return IsValidNameOf(std::u16string_view(text), suffixAllowed, dotAllowed);
}

bool IsValidName(std::string_view bytes, bool suffixAllowed, bool dotAllowed) {
    return IsValidNameOf(bytes, suffixAllowed, dotAllowed);
}

}  // namespace tavrolin
