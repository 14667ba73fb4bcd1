/*
 * Splits a line of VB source into tokens, one per call. The character at the given position
 * suggests the kind, and where it could mean several things the characters around it decide. The
 * tests end in a one-character Operator, so a caller that steps by token length gets to the line's
 * end. Nothing is remembered between calls, so the position must be where a token starts: one
 * inside a string would be read as code.
 */
#include "vbtext/Tokens.h"

#include "vbtext/Continuation.h"
#include "vbtext/Declarators.h"
#include "vbtext/Keywords.h"
#include "vbtext/Lexer.h"

namespace tavrolin::vbtext {

namespace {

constexpr bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsHexDigit(char16_t c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

std::size_t SkipDigits(std::u16string_view line, std::size_t pos) {
    while (pos < line.size() && IsDigit(line[pos])) ++pos;
    return pos;
}

// A numeric type character after a number: % & ! # @.
bool IsNumberSuffix(char16_t c) { return c == u'%' || c == u'&' || c == u'!' || c == u'#' || c == u'@'; }

// The end of the number at pos (a digit, or a dot before one).
std::size_t NumberEnd(std::u16string_view line, std::size_t pos) {
    // `.5` has no digits before its dot, so this first step may move nothing.
    pos = SkipDigits(line, pos);
    if (pos < line.size() && line[pos] == u'.') pos = SkipDigits(line, pos + 1);
    if (pos < line.size() && (line[pos] == u'e' || line[pos] == u'E' || line[pos] == u'd' || line[pos] == u'D')) {
        // A trial position: in `1E+` no digit follows, so the number ends before the E and the
        // rest is read as other tokens.
        std::size_t exponent = pos + 1;
        if (exponent < line.size() && (line[exponent] == u'+' || line[exponent] == u'-')) ++exponent;
        if (exponent < line.size() && IsDigit(line[exponent])) pos = SkipDigits(line, exponent);
    }
    // `7&` takes the suffix, but in `7&x` a word character follows and the & is left to be an
    // operator.
    if (pos < line.size() && IsNumberSuffix(line[pos]) && (pos + 1 == line.size() || !IsWordChar(line[pos + 1]))) ++pos;
    return pos;
}

// The end of a date literal #...# at pos, or pos when none begins there: between the marks only
// digits, letters (month names, AM and PM), blanks and / - : . with at least one digit.
std::size_t DateEnd(std::u16string_view line, std::size_t pos) {
    bool digit = false;
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        const char16_t c = line[i];
        // Returning pos means no date. `##` has no digit, and a blank right after the first mark
        // rules a date out too.
        if (c == u'#') return digit && !IsBlankChar(line[pos + 1]) ? i + 1 : pos;
        digit = digit || IsDigit(c);
        // In `Print #1, x` the scan meets the comma and gives up, so the # is not taken for a date
        // mark.
        if (!(IsDigit(c) || IsAsciiLetter(c) || IsBlankChar(c) || c == u'/' || c == u'-' || c == u':' || c == u'.'))
            return pos;
    }
    return pos;
}

// A directive word after #: If, Else, ElseIf, End, Const.
bool IsDirectiveWord(std::u16string_view word) {
    return IsKeyword(word, "if") || IsKeyword(word, "else") || IsKeyword(word, "elseif") || IsKeyword(word, "end") ||
           IsKeyword(word, "const");
}

// `end` is the position just past the token.
Token Make(TokenKind kind, std::size_t begin, std::size_t end) { return Token{kind, begin, end - begin}; }

}  // namespace

Token NextToken(std::u16string_view line, std::size_t pos) {
    const char16_t c = line[pos];
    const std::size_t size = line.size();
    if (IsBlankChar(c)) return Make(TokenKind::Blank, pos, SkipBlanks(line, pos));
    if (c == u'\'') return Make(TokenKind::Comment, pos, size);
    if (c == u'"') {
        // In `"a""b"` the second quote is followed by a third, so both are stepped over and the
        // fourth closes the string.
        std::size_t end = pos + 1;
        for (; end < size; ++end) {
            if (line[end] != u'"') continue;
            if (end + 1 < size && line[end + 1] == u'"') ++end;
            else break;
        }
        return Make(TokenKind::String, pos, end < size ? end + 1 : size);
    }
    if (c == u'[') {
        const std::size_t close = line.find(u']', pos + 1);
        if (close != std::u16string_view::npos) return Make(TokenKind::Name, pos, close + 1);
        // Without a closing bracket only the `[` is taken, and the rest of the line is still split
        // into tokens.
        return Make(TokenKind::Operator, pos, pos + 1);
    }
    // An underscore counts only after a blank or at the line's start, with nothing but blanks
    // behind it; `a_` is a name.
    if (c == u'_' && (pos == 0 || IsBlankChar(line[pos - 1])) && SkipBlanks(line, pos + 1) == size &&
        EndsWithContinuation(line))
        return Make(TokenKind::Continuation, pos, size);
    if (IsAsciiLetter(c) || (c >= 0x80 && IsWordChar(c))) {
        std::size_t end = pos;
        const std::u16string_view word = ReadWord(line, end);
        const bool member = pos > 0 && line[pos - 1] == u'.';
        // `s$` is one Name, while the & in `a&b` is left as an operator. This comes before the
        // keyword test, so a word with a suffix is a Name even if it is spelled like a keyword.
        if (end < size && !TypeOfSuffix(line[end]).empty() && (end + 1 == size || !IsWordChar(line[end + 1])))
            return Make(TokenKind::Name, pos, end + 1);
        if (!member && IsKeyword(word, "rem")) return Make(TokenKind::Comment, pos, size);
        return Make(!member && IsLanguageKeyword(word) ? TokenKind::Keyword : TokenKind::Name, pos, end);
    }
    // In `x.5` the dot follows a word character, so it does not begin a number.
    if (IsDigit(c) || (c == u'.' && pos + 1 < size && IsDigit(line[pos + 1]) && (pos == 0 || !IsWordChar(line[pos - 1]))))
        return Make(TokenKind::Number, pos, NumberEnd(line, pos));
    if (c == u'&' && pos + 1 < size && (line[pos + 1] == u'H' || line[pos + 1] == u'h' || line[pos + 1] == u'O' || line[pos + 1] == u'o')) {
        const bool hex = line[pos + 1] == u'H' || line[pos + 1] == u'h';
        std::size_t end = pos + 2;
        while (end < size && (hex ? IsHexDigit(line[end]) : (line[end] >= u'0' && line[end] <= u'7'))) ++end;
        // At least one digit of the base is needed: in `&Hx` the & falls through to Operator and
        // `Hx` becomes a name.
        if (end > pos + 2) {
            if (end < size && (line[end] == u'&' || line[end] == u'%')) ++end;
            return Make(TokenKind::Number, pos, end);
        }
    }
    if (c == u'#') {
        // A directive's # must be the first thing on its line after blanks. The token covers the
        // mark and the word, as in `#If`.
        if (SkipBlanks(line, 0) == pos) {
            std::size_t end = pos + 1;
            if (IsDirectiveWord(ReadWord(line, end))) return Make(TokenKind::Keyword, pos, end);
        }
        if (const std::size_t end = DateEnd(line, pos); end != pos) return Make(TokenKind::Date, pos, end);
    }
    // Operators of two characters come as two tokens, so `<=` is `<` and then `=`.
    return Make(TokenKind::Operator, pos, pos + 1);
}

}  // namespace tavrolin::vbtext
