/*
 * Reads a declaration statement straight from its text into the names it declares. ReadDeclaration
 * decides from the first one or two words whether the statement is of a kind it handles, then
 * calls ReadDeclarator once per name, each call moving a shared position to the comma, colon,
 * comment or end that follows. The skipping helpers step over strings and parentheses whole, so
 * separators inside them do not end a declarator. ReadVariableStatement filters that result.
 */
#include "vbtext/Declarators.h"

#include "vbtext/Lexer.h"

namespace tavrolin::vbtext {

namespace {

// Expects pos to be past any blanks. The word is read through a copy, so a Rem is only looked at,
// not consumed.
bool EndsDeclarator(std::u16string_view text, std::size_t pos) {
    if (pos >= text.size()) return true;
    const char16_t c = text[pos];
    if (c == u',' || c == u'\'' || c == u':') return true;
    std::size_t end = pos;
    return IsKeyword(ReadWord(text, end), "rem");
}

// Moves pos past a string literal that starts there ("" inside one is a quote).
void SkipString(std::u16string_view text, std::size_t& pos) {
    // For `"a""b"` the pair at 2 and 3 is stepped over and the quote at 5 closes, leaving pos at
    // 6. An unclosed string leaves pos at the end of the text.
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] != u'"') continue;
        if (pos + 1 < text.size() && text[pos + 1] == u'"') ++pos;
        else {
            ++pos;
            return;
        }
    }
}

// Skips a parenthesised group starting at pos, strings within it included; false when it is not
// closed.
bool SkipParentheses(std::u16string_view text, std::size_t& pos) {
    // pos must be at the opening parenthesis. In `(1, f(2))` the depth runs 1, 2, 1, 0, and pos
    // ends just past the last ')'.
    int depth = 0;
    while (pos < text.size()) {
        const char16_t c = text[pos];
        if (c == u'"') {
            SkipString(text, pos);
            continue;
        }
        ++pos;
        if (c == u'(') ++depth;
        else if (c == u')' && --depth == 0) return true;
    }
    return false;
}

// Moves pos over a constant's value to the comma, colon or comment that ends it.
void SkipValue(std::u16string_view text, std::size_t& pos) {
    while (pos < text.size()) {
        const char16_t c = text[pos];
        if (c == u',' || c == u'\'' || c == u':') return;
        if (c == u'"') {
            SkipString(text, pos);
        } else if (c == u'(') {
            if (!SkipParentheses(text, pos)) pos = text.size();
        } else if (IsWordChar(c)) {
            // Reading a whole word means Rem is recognised only as a word of its own; on return
            // pos is still in front of it.
            std::size_t end = pos;
            if (IsKeyword(ReadWord(text, end), "rem")) return;
            pos = end;
        } else {
            ++pos;
        }
    }
}

// One declarator at pos; pos moves to the text that ends it. False when it cannot be read.
bool ReadDeclarator(std::u16string_view text, std::size_t& pos, bool isConst, DeclaredVariable& variable) {
    // On false, variable may be partly filled, and the caller discards it.
    pos = SkipBlanks(text, pos);
    std::size_t end = pos;
    std::u16string_view name = ReadWord(text, end);
    if (!isConst && IsKeyword(name, "withevents")) {
        variable.WithEvents = true;
        pos = SkipBlanks(text, end);
        end = pos;
        name = ReadWord(text, end);
    }
    if (name.empty() || !((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'))) return false;
    variable.Name = std::u16string(name);
    pos = end;
    std::u16string_view suffixType;
    // An empty suffixType from here on means that no type character was written.
    if (pos < text.size() && !(suffixType = TypeOfSuffix(text[pos])).empty()) ++pos;
    if (!isConst && pos < text.size() && text[pos] == u'(') {
        // The bounds are skipped, not kept.
        variable.IsArray = true;
        if (!SkipParentheses(text, pos)) return false;
    }
    pos = SkipBlanks(text, pos);
    end = pos;
    const bool hasAs = IsKeyword(ReadWord(text, end), "as");
    // `Dim x` gives Variant with ImpliedType set; `Dim x%` gives Integer without it.
    if (!hasAs) {
        variable.DataType = suffixType.empty() ? u"Variant" : std::u16string(suffixType);
        variable.ImpliedType = suffixType.empty();
    } else {
        if (!suffixType.empty()) return false;  // a type character and As: not valid VB
        pos = SkipBlanks(text, end);
        end = pos;
        if (!isConst && IsKeyword(ReadWord(text, end), "new")) {
            variable.IsNew = true;
            pos = SkipBlanks(text, end);
        }
        // A type name, possibly qualified (ADODB.Recordset).
        std::size_t typeEnd = pos;
        // For `ADODB.Recordset` the loop reads a word, steps over the dot and reads the next; a
        // dot with no word after it fails. DataType takes the whole span.
        for (;;) {
            if (ReadWord(text, typeEnd).empty()) return false;
            if (typeEnd >= text.size() || text[typeEnd] != u'.') break;
            ++typeEnd;
        }
        variable.DataType = std::u16string(text.substr(pos, typeEnd - pos));
        pos = SkipBlanks(text, typeEnd);
        // The length must be a single word, number or name, and is dropped: DataType stays
        // `String`.
        if (pos < text.size() && text[pos] == u'*') {  // String * 20
            pos = SkipBlanks(text, pos + 1);
            end = pos;
            if (ReadWord(text, end).empty()) return false;
            pos = SkipBlanks(text, end);
        }
    }
    // A constant without '=' is refused; its value is skipped, not kept.
    if (isConst) {
        if (pos >= text.size() || text[pos] != u'=') return false;
        ++pos;
        SkipValue(text, pos);
    }
    // Leftover text makes the declarator unreadable, as the `y` in `Dim x y`.
    return EndsDeclarator(text, pos);
}

DeclarationWord WordOf(std::u16string_view word) {
    if (IsKeyword(word, "dim")) return DeclarationWord::Dim;
    if (IsKeyword(word, "private")) return DeclarationWord::Private;
    if (IsKeyword(word, "public")) return DeclarationWord::Public;
    if (IsKeyword(word, "global")) return DeclarationWord::Global;
    if (IsKeyword(word, "static")) return DeclarationWord::Static;
    if (IsKeyword(word, "const")) return DeclarationWord::Const;
    return DeclarationWord::None;
}

}  // namespace

std::u16string_view TypeOfSuffix(char16_t suffix) {
    switch (suffix) {
    case u'%': return u"Integer";
    case u'&': return u"Long";
    case u'!': return u"Single";
    case u'#': return u"Double";
    case u'@': return u"Currency";
    case u'$': return u"String";
    default: return {};
    }
}

Declaration ReadDeclaration(std::u16string_view statement) {
    Declaration declaration;
    std::size_t pos = SkipBlanks(statement, 0);
    const DeclarationWord word = WordOf(ReadWord(statement, pos));
    if (word == DeclarationWord::None) return declaration;
    bool isConst = word == DeclarationWord::Const;
    {
        // Looks ahead through a copy of the position: unless the second word is the Const of
        // `Private Const`, it may be the first name and has to be read again.
        std::size_t next = SkipBlanks(statement, pos);
        const std::u16string_view second = ReadWord(statement, next);
        if (!isConst && word != DeclarationWord::Dim && word != DeclarationWord::Static && IsKeyword(second, "const")) {
            isConst = true;
            pos = next;
        } else {
            // These return before word is set, so the caller sees None. `const` is listed for the
            // likes of `Dim Const`, which the branch above does not accept.
            for (const char* keyword : {"const", "declare", "type", "enum", "event", "sub", "function", "property",
                                        "static", "implements"})
                if (IsKeyword(second, keyword)) return declaration;
        }
    }
    declaration.word = word;
    declaration.IsConst = isConst;
    for (;;) {
        DeclaredVariable variable;
        // Names read so far are kept: `Dim a, 1b, c` yields just a, with word still Dim.
        if (!ReadDeclarator(statement, pos, isConst, variable)) break;
        declaration.names.push_back(std::move(variable));
        if (pos >= statement.size() || statement[pos] != u',') break;
        ++pos;
    }
    return declaration;
}

std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement) {
    Declaration declaration = ReadDeclaration(statement);
    switch (declaration.word) {
    case DeclarationWord::Dim:
    case DeclarationWord::Private:
    case DeclarationWord::Public:
    case DeclarationWord::Global:
        // `Private Const` arrives with word Private, so the word alone does not rule out
        // constants.
        if (!declaration.IsConst) return std::move(declaration.names);
        return {};
    default: return {};
    }
}

}  // namespace tavrolin::vbtext
