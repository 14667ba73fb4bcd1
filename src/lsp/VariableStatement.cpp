/*
 * Reads module-level variable declarations out of VB source text, one declarator at a time.
 * ReadVariableStatement checks the leading keywords, then ReadDeclarator moves a shared position
 * over name, array bounds and type until something other than a comma follows. The input is one
 * logical line, which JoinContinuedLines builds from physical lines by dropping the marks that
 * ContinuesOnNextLine recognises.
 */
#include "lsp/VariableStatement.h"

#include "platform/vbhost/VbLexer.h"

namespace tavrolin::lsp {

namespace {

using vbhost::IsKeyword;
using vbhost::ReadWord;
using vbhost::SkipBlanks;

// An empty result also tells the caller that the character is not a type character.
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

// Checks what may follow a complete declarator: the end of the text, a comma, a comment or a
// colon. The position is a copy, so the caller's stays on the ending text.
bool EndsDeclarator(std::u16string_view text, std::size_t pos) {
    if (pos >= text.size()) return true;
    const char16_t c = text[pos];
    if (c == u',' || c == u'\'' || c == u':') return true;
    std::size_t end = pos;
    return IsKeyword(ReadWord(text, end), "rem");
}

// Skips a parenthesised group starting at pos; false when it is not closed.
bool SkipParentheses(std::u16string_view text, std::size_t& pos) {
    // Depth lets bounds hold parentheses of their own: "(1 To (3))" goes 1, 2, 1, 0 and stops
    // after the last one.
    int depth = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] == u'(') ++depth;
        else if (text[pos] == u')' && --depth == 0) {
            ++pos;
            return true;
        }
    }
    return false;
}

// One declarator at pos; pos moves to the text that ends it. False when it cannot be read.
bool ReadDeclarator(std::u16string_view text, std::size_t& pos, DeclaredVariable& variable) {
    pos = SkipBlanks(text, pos);
    std::size_t end = pos;
    std::u16string_view name = ReadWord(text, end);
    if (IsKeyword(name, "withevents")) {
        variable.WithEvents = true;
        pos = SkipBlanks(text, end);
        end = pos;
        name = ReadWord(text, end);
    }
    // On false the variable may be partly filled and pos may have moved; the caller drops the one
    // and stops using the other.
    if (name.empty() || !((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'))) return false;
    variable.Name = std::u16string(name);
    pos = end;
    std::u16string_view suffixType;
    // Tested before any blanks are skipped, so the type character must touch the name. It also
    // comes before the array parentheses, as in "a&(10)".
    if (pos < text.size() && !(suffixType = TypeOfSuffix(text[pos])).empty()) ++pos;
    if (pos < text.size() && text[pos] == u'(') {
        variable.IsArray = true;
        if (!SkipParentheses(text, pos)) return false;
    }
    pos = SkipBlanks(text, pos);
    end = pos;
    // Without As, pos still stands before the word just read, so EndsDeclarator can judge that
    // word itself.
    if (!IsKeyword(ReadWord(text, end), "as")) {
        variable.DataType = suffixType.empty() ? u"Variant" : std::u16string(suffixType);
        return EndsDeclarator(text, pos);
    }
    if (!suffixType.empty()) return false;  // a type character and As: not valid VB
    pos = SkipBlanks(text, end);
    end = pos;
    // pos advances only if the word is New; any other word is read again below as the start of the
    // type name.
    if (IsKeyword(ReadWord(text, end), "new")) {
        variable.IsNew = true;
        pos = SkipBlanks(text, end);
    }
    // A type name, possibly qualified (ADODB.Recordset).
    std::size_t typeEnd = pos;
    // Each pass takes one part of a dotted name; a dot with no word after it fails the declarator.
    for (;;) {
        if (ReadWord(text, typeEnd).empty()) return false;
        if (typeEnd >= text.size() || text[typeEnd] != u'.') break;
        ++typeEnd;
    }
    variable.DataType = std::u16string(text.substr(pos, typeEnd - pos));
    pos = SkipBlanks(text, typeEnd);
    // The length must be present but is not kept: "As String * 20" gives DataType "String".
    if (pos < text.size() && text[pos] == u'*') {  // String * 20
        pos = SkipBlanks(text, pos + 1);
        end = pos;
        if (ReadWord(text, end).empty()) return false;
        pos = SkipBlanks(text, end);
    }
    return EndsDeclarator(text, pos);
}

}  // namespace

std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    const std::u16string_view scope = ReadWord(statement, pos);
    if (!IsKeyword(scope, "dim") && !IsKeyword(scope, "private") && !IsKeyword(scope, "public") &&
        !IsKeyword(scope, "global"))
        return {};
    {
        // Looks one word ahead without moving pos, so that in "Private Const" the second word is
        // not taken for a variable's name.
        std::size_t next = SkipBlanks(statement, pos);
        const std::u16string_view word = ReadWord(statement, next);
        for (const char* keyword : {"const", "declare", "type", "enum", "event", "sub", "function", "property",
                                    "static", "implements"})
            if (IsKeyword(word, keyword)) return {};
    }
    std::vector<DeclaredVariable> variables;
    for (;;) {
        DeclaredVariable variable;
        // A declarator that fails ends the reading but keeps those before it: "Dim a, 1b, c"
        // yields only a. A colon ends it too, so a second statement on the line is not read.
        if (!ReadDeclarator(statement, pos, variable)) break;
        variables.push_back(std::move(variable));
        if (pos >= statement.size() || statement[pos] != u',') break;
        ++pos;
    }
    return variables;
}

bool ContinuesOnNextLine(std::u16string_view line) {
    std::size_t end = line.size();
    while (end > 0 && vbhost::IsBlankChar(line[end - 1])) --end;
    // The underscore needs a blank before it, so a line ending in a name such as "my_" does not
    // continue, nor does a line holding just "_".
    return end >= 2 && line[end - 1] == u'_' && vbhost::IsBlankChar(line[end - 2]);
}

std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines) {
    std::u16string joined;
    for (const std::u16string& line : lines) {
        if (ContinuesOnNextLine(line)) {
            std::size_t end = line.size();
            while (end > 0 && vbhost::IsBlankChar(line[end - 1])) --end;
            // Drops the underscore and what follows but keeps the blank before it, which separates
            // the words on either side: "Dim a, _" and "b" give "Dim a, b".
            joined.append(line, 0, end - 1);
        } else {
            joined.append(line);
        }
    }
    return joined;
}

}  // namespace tavrolin::lsp
