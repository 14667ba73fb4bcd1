#include "platform/vbhost/VbLexer.h"

#include "core/TextHelpers.h"

#include <algorithm>

namespace tavrolin::vbhost {

std::size_t SkipBlanks(std::u16string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlankChar(text[pos])) ++pos;
    return pos;
}

std::u16string_view ReadWord(std::u16string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsWordChar(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

bool IsKeyword(std::u16string_view word, std::u16string_view lowerKeyword) {
    if (word.size() != lowerKeyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char16_t c = word[i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != lowerKeyword[i]) return false;
    }
    return true;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
}

std::u16string_view TrimBlanks(std::u16string_view text) {
    std::size_t begin = SkipBlanks(text, 0);
    std::size_t end = text.size();
    while (end > begin && IsBlankChar(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace tavrolin::vbhost
