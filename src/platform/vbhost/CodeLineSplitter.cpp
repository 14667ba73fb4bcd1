/*
 * Cuts a text into views of the caller's buffer, which must outlive them.
 */
#include "platform/vbhost/CodeLineSplitter.h"

namespace tavrolin::vbhost {

std::vector<std::u16string_view> SplitCodeLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, so "a\r\n\nb" gives "a", "" and "b".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size() || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace tavrolin::vbhost
