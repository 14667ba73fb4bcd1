/*
 * Makes one logical line from physical ones; a blank before the underscore is kept and still
 * separates the words.
 */
#include "vbtext/Continuation.h"

namespace tavrolin::vbtext {

std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines) {
    std::u16string joined;
    for (const std::u16string& line : lines) {
        const std::u16string_view view(line);
        joined.append(EndsWithContinuation(view) ? WithoutContinuation(view) : view);
    }
    return joined;
}

}  // namespace tavrolin::vbtext
