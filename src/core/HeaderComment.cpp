#include "core/HeaderComment.h"

#include "base/TextHelpers.h"

namespace tavrolin {

std::u16string HeaderComment(const std::u16string& Name, const std::u16string& Description) {
    if (Description.empty()) return u"' The " + Name + u" property\r\n";
    std::u16string h = u"' " + ReplaceText(Description, u"\r\n", u"\r\n' ", CompareMode::TextCompare);
    // Only the "' " that a final line break left behind is dropped; a description that itself
    // ends in "' " keeps it.
    if (h.ends_with(u"\r\n' "))
        h.resize(h.size() - 2);
    else
        h += u"\r\n";
    return h;
}

}  // namespace tavrolin
