#include "platform/workbench/PrettyListing.h"

#include "base/TextHelpers.h"
#include "vbtext/Lexer.h"
#include "platform/workbench/VbKeywords.h"

#include <algorithm>
#include <utility>

namespace tavrolin::workbench {

namespace {

bool StartsName(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80; }

// `spelling` replaces `word` when they differ only in letter case.
void Respell(std::u16string& line, std::size_t at, std::u16string_view word, std::u16string_view spelling) {
    if (spelling.size() == word.size() && spelling != word && vbtext::SameName(spelling, word))
        std::copy(spelling.begin(), spelling.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

std::vector<std::u16string> PrettyListed(std::vector<std::u16string> lines, const DeclaredSpelling& declared) {
    bool statementStart = true;  // Rem is a comment only where a statement starts
    for (std::u16string& line : lines) {
        std::size_t pos = 0;
        while (pos < line.size()) {
            const char16_t c = line[pos];
            if (c == u'\'') return lines;
            if (c == u'"') {
                for (++pos; pos < line.size();) {
                    const bool quote = line[pos++] == u'"';
                    if (quote && (pos >= line.size() || line[pos] != u'"')) break;
                    if (quote) ++pos;  // "" stands for one quote
                }
                statementStart = false;
                continue;
            }
            if (!vbtext::IsWordChar(c)) {
                if (c == u':') statementStart = true;
                else if (!vbtext::IsBlankChar(c)) statementStart = false;
                ++pos;
                continue;
            }
            const std::size_t start = pos;
            const std::u16string_view word = vbtext::ReadWord(std::u16string_view(line), pos);
            const bool member = start > 0 && line[start - 1] == u'.';
            const bool wasStart = std::exchange(statementStart, false);
            if (!StartsName(word.front())) continue;  // a number, or the line's continuation
            const std::optional<std::u16string_view> keyword = member ? std::nullopt : KeywordSpelling(word);
            if (keyword) {
                const std::u16string copy(word);
                Respell(line, start, copy, *keyword);
                if (wasStart && *keyword == u"Rem") return lines;
            } else if (declared) {
                const std::u16string copy(word);
                if (const std::optional<std::u16string> spelling = declared(copy)) Respell(line, start, copy, *spelling);
            }
        }
    }
    return lines;
}

}  // namespace tavrolin::workbench
