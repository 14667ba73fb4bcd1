#include "platform/vbhost/ModuleFind.h"

#include "base/AnsiCodePage.h"
#include "vbtext/Lexer.h"

#include <algorithm>

namespace tavrolin::vbhost {

using namespace vbtext;

namespace {

bool MatchesAt(std::string_view text, std::size_t pos, std::string_view target, bool matchCase) {
    for (std::size_t k = 0; k < target.size(); ++k) {
        const char a = text[pos + k];
        const char b = target[k];
        if (a != b && (matchCase || FoldAscii(a) != FoldAscii(b))) return false;
    }
    return true;
}

bool IsWholeWord(std::string_view text, std::size_t pos, std::size_t length) {
    return (pos == 0 || !IsWordChar(text[pos - 1])) &&
           (pos + length >= text.size() || !IsWordChar(text[pos + length]));
}

}  // namespace

bool FindInModule(const ModuleText& module, std::u16string_view wanted, std::int32_t& startLine,
                  std::int32_t& startColumn, std::int32_t& endLine, std::int32_t& endColumn, bool wholeWord,
                  bool matchCase) {
    const auto count = static_cast<std::int64_t>(module.LineCount());
    // The module holds Windows-1252 text: a character outside it is nowhere.
    const std::string target = EncodeAnsi(wanted);
    if (target.empty() || count == 0 || DecodeAnsi(target) != wanted) return false;
    const std::int64_t first = std::max<std::int64_t>(startLine, 1);
    const std::int64_t last = std::min<std::int64_t>(endLine, count);
    for (std::int64_t line = first; line <= last; ++line) {
        const std::string_view text = module.LineText(static_cast<std::size_t>(line - 1));
        const std::size_t from = line == first ? static_cast<std::size_t>(std::max(startColumn, 1) - 1) : 0;
        // On the end line the match must end at or before the end column.
        const std::size_t limit =
            line == last ? std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(endColumn, 0)))
                         : text.size();
        if (limit < target.size()) continue;
        const char lead = FoldAscii(target[0]);
        for (std::size_t pos = from; pos + target.size() <= limit; ++pos) {
            if (FoldAscii(text[pos]) != lead) continue;
            if (!MatchesAt(text, pos, target, matchCase)) continue;
            if (wholeWord && !IsWholeWord(text, pos, target.size())) continue;
            startLine = endLine = static_cast<std::int32_t>(line);
            startColumn = static_cast<std::int32_t>(pos + 1);
            endColumn = static_cast<std::int32_t>(pos + 1 + target.size());
            return true;
        }
    }
    return false;
}

}  // namespace tavrolin::vbhost
