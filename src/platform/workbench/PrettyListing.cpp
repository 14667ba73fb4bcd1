#include "platform/workbench/PrettyListing.h"

#include "base/TextHelpers.h"
#include "vbtext/DeclarationScan.h"
#include "vbtext/Keywords.h"
#include "vbtext/Lexer.h"
#include "vbtext/Tokens.h"

#include <algorithm>
#include <utility>

namespace tavrolin::workbench {

namespace {

// `spelling` replaces `word` when they differ only in letter case.
void Respell(std::u16string& line, std::size_t at, std::u16string_view word, std::u16string_view spelling) {
    if (spelling.size() == word.size() && spelling != word && vbtext::SameName(spelling, word))
        std::copy(spelling.begin(), spelling.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
}

std::vector<std::u16string> Respelled(std::vector<std::u16string> lines, const DeclaredSpelling& declared, bool keywords) {
    for (std::u16string& line : lines) {
        bool comment = false;  // runs to the end of the logical line
        // Respelling changes letter case only, so the view stays on the line's characters.
        const std::u16string_view text(line);
        vbtext::ForEachToken(text, [&](const vbtext::Token& token) {
            if (comment) return;
            std::u16string_view word = text.substr(token.offset, token.length);
            if (token.kind == vbtext::TokenKind::Comment) {
                comment = true;
                if (keywords && vbtext::IsKeyword(word.substr(0, 3), "rem")) Respell(line, token.offset, word.substr(0, 3), u"Rem");
            } else if (token.kind == vbtext::TokenKind::Keyword) {
                if (!keywords) return;
                const std::size_t hash = !word.empty() && word.front() == u'#' ? 1 : 0;  // #If, #Else, ...
                const std::u16string copy(word.substr(hash));
                Respell(line, token.offset + hash, copy, vbtext::KeywordSpelling(copy));
            } else if (token.kind == vbtext::TokenKind::Name && declared && !word.empty() && word.front() != u'[') {
                if (!vbtext::IsWordChar(word.back())) word.remove_suffix(1);  // a type character
                const std::u16string copy(word);
                if (const std::optional<std::u16string> spelling = declared(copy)) Respell(line, token.offset, copy, *spelling);
            }
        });
        if (comment) break;
    }
    return lines;
}

}  // namespace

std::vector<std::u16string> PrettyListed(std::vector<std::u16string> lines, const DeclaredSpelling& declared) {
    return Respelled(std::move(lines), declared, true);
}

std::vector<std::u16string> NamesRespelled(std::vector<std::u16string> lines, const DeclaredSpelling& declared) {
    return Respelled(std::move(lines), declared, false);
}

std::vector<std::string> NamesDeclaredOn(const std::vector<std::string_view>& lines) {
    std::vector<std::string> names;
    for (vbtext::DeclarationSite& site : vbtext::ScanDeclarations(lines)) names.push_back(std::move(site.name));
    return names;
}

}  // namespace tavrolin::workbench
