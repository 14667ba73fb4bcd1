#include "core/IndexList.h"

#include "base/TextHelpers.h"

namespace tavrolin {

std::u16string IndexList(const std::u16string& Arguments) {
    if (Arguments.empty()) return {};
    std::u16string a = ReplaceText(Arguments, u"Optional ", u"", CompareMode::TextCompare);
    a = ReplaceText(a, u"ByVal ", u"", CompareMode::TextCompare);
    for (;;) {
        const std::int32_t p = FindText(1, a, u" As ", CompareMode::TextCompare);
        if (p == 0) break;
        // The appended space guarantees a hit, at the latest one past the end of a.
        const std::int32_t e = FindFirstOf(p + 4, a + u' ', u" ,", CompareMode::TextCompare);
        a = a.substr(0, static_cast<std::size_t>(p - 1)) + a.substr(static_cast<std::size_t>(e - 1));
    }
    return u"(" + a + u")";
}

}  // namespace tavrolin
