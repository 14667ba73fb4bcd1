/*
 * Reads the '&' marks of a caption from left to right, taking "&&" as a pair in both functions so
 * that key and shown text agree.
 */
#include "platform/forms/AccessKey.h"

namespace tavrolin::forms {

char16_t AccessKey(const std::u16string& caption) {
    // Stops one short of the end, so a final lone '&' marks no key.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            // Steps over the pair's second '&': "R&&D &x" gives X.
            ++i;
            continue;
        }
        const char16_t key = caption[i + 1];
        return (key >= u'a' && key <= u'z') ? static_cast<char16_t>(key - u'a' + u'A') : key;
    }
    return 0;
}

std::u16string DisplayCaption(const std::u16string& caption) {
    std::u16string shown;
    shown.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                shown += u'&';
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

}  // namespace tavrolin::forms
