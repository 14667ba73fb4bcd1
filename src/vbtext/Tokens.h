#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavrolin::vbtext {

// The tokens of one line of VB source text, as 16-bit text.
enum class TokenKind : std::uint8_t {
    Blank,         // spaces and tabs
    Name,          // an identifier, with its type character (`s$`), or [a bracketed one]
    Keyword,       // a keyword (KeywordSpelling gives its VB spelling), or a #If, #Else, #End If ... directive word
    Number,        // 12, 1.5E+3, 7&, &HFF, &O17
    Date,          // #1/2/2000#
    String,        // "a ""quoted"" word" (an unclosed one runs to the line's end)
    Comment,       // ' or Rem, to the line's end
    Continuation,  // the " _" that continues the line on the next
    Operator,      // any other character: operators and punctuation
};

struct Token {
    TokenKind kind = TokenKind::Blank;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The token at `pos` (below the line's size). A word after a dot is a member's name, never a
// keyword or a Rem; a type character belongs to the name before it.
Token NextToken(std::u16string_view line, std::size_t pos);

// Calls visit(token) for each token of the line, in order.
template <class Visit>
void ForEachToken(std::u16string_view line, Visit&& visit) {
    for (std::size_t pos = 0; pos < line.size();) {
        const Token token = NextToken(line, pos);
        visit(token);
        pos = token.offset + token.length;
    }
}

}  // namespace tavrolin::vbtext
