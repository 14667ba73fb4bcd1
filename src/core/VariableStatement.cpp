#include "core/VariableStatement.h"

#include "base/TextHelpers.h"

namespace tavrolin {

namespace {

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

// Letters, digits, underscore and every non-ASCII character make up words.
bool IsWordChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c >= 0x80;
}

std::size_t SkipBlanks(std::u16string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlankChar(text[pos])) ++pos;
    return pos;
}

// The word at pos (possibly empty); pos moves past it.
std::u16string_view ReadWord(std::u16string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsWordChar(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// `word` is the lower-case keyword, without regard to case.
bool IsKeyword(std::u16string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (FoldAscii(word[i]) != static_cast<char16_t>(keyword[i])) return false;
    return true;
}


bool EndsDeclarator(std::u16string_view text, std::size_t pos) {
    if (pos >= text.size()) return true;
    const char16_t c = text[pos];
    if (c == u',' || c == u'\'' || c == u':') return true;
    std::size_t end = pos;
    return IsKeyword(ReadWord(text, end), "rem");
}

// Skips a parenthesised group starting at pos; false when it is not closed.
bool SkipParentheses(std::u16string_view text, std::size_t& pos) {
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
    if (name.empty() || !((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'))) return false;
    variable.Name = std::u16string(name);
    pos = end;
    std::u16string_view suffixType;
    if (pos < text.size() && !(suffixType = TypeOfSuffix(text[pos])).empty()) ++pos;
    if (pos < text.size() && text[pos] == u'(') {
        variable.IsArray = true;
        if (!SkipParentheses(text, pos)) return false;
    }
    pos = SkipBlanks(text, pos);
    end = pos;
    if (!IsKeyword(ReadWord(text, end), "as")) {
        variable.DataType = suffixType.empty() ? u"Variant" : std::u16string(suffixType);
        variable.ImpliedType = suffixType.empty();
        return EndsDeclarator(text, pos);
    }
    if (!suffixType.empty()) return false;  // a type character and As: not valid VB
    pos = SkipBlanks(text, end);
    end = pos;
    if (IsKeyword(ReadWord(text, end), "new")) {
        variable.IsNew = true;
        pos = SkipBlanks(text, end);
    }
    // A type name, possibly qualified (ADODB.Recordset).
    std::size_t typeEnd = pos;
    for (;;) {
        if (ReadWord(text, typeEnd).empty()) return false;
        if (typeEnd >= text.size() || text[typeEnd] != u'.') break;
        ++typeEnd;
    }
    variable.DataType = std::u16string(text.substr(pos, typeEnd - pos));
    pos = SkipBlanks(text, typeEnd);
    if (pos < text.size() && text[pos] == u'*') {  // String * 20
        pos = SkipBlanks(text, pos + 1);
        end = pos;
        if (ReadWord(text, end).empty()) return false;
        pos = SkipBlanks(text, end);
    }
    return EndsDeclarator(text, pos);
}

// The first word of the statement, after an optional Public or Private.
std::u16string_view LeadingWord(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    std::u16string_view word = ReadWord(statement, pos);
    if (IsKeyword(word, "public") || IsKeyword(word, "private")) {
        pos = SkipBlanks(statement, pos);
        word = ReadWord(statement, pos);
    }
    return word;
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

std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    const std::u16string_view scope = ReadWord(statement, pos);
    if (!IsKeyword(scope, "dim") && !IsKeyword(scope, "private") && !IsKeyword(scope, "public") &&
        !IsKeyword(scope, "global"))
        return {};
    {
        std::size_t next = SkipBlanks(statement, pos);
        const std::u16string_view word = ReadWord(statement, next);
        for (const char* keyword : {"const", "declare", "type", "enum", "event", "sub", "function", "property",
                                    "static", "implements"})
            if (IsKeyword(word, keyword)) return {};
    }
    std::vector<DeclaredVariable> variables;
    for (;;) {
        DeclaredVariable variable;
        if (!ReadDeclarator(statement, pos, variable)) break;
        variables.push_back(std::move(variable));
        if (pos >= statement.size() || statement[pos] != u',') break;
        ++pos;
    }
    return variables;
}

bool ContinuesOnNextLine(std::u16string_view line) {
    std::size_t end = line.size();
    while (end > 0 && IsBlankChar(line[end - 1])) --end;
    return end >= 2 && line[end - 1] == u'_' && IsBlankChar(line[end - 2]);
}

std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines) {
    std::u16string joined;
    for (const std::u16string& line : lines) {
        if (ContinuesOnNextLine(line)) {
            std::size_t end = line.size();
            while (end > 0 && IsBlankChar(line[end - 1])) --end;
            joined.append(line, 0, end - 1);
        } else {
            joined.append(line);
        }
    }
    return joined;
}

std::vector<std::u16string_view> StatementsOfLine(std::u16string_view line) {
    std::vector<std::u16string_view> statements;
    std::size_t start = 0;
    bool inString = false;
    std::size_t pos = 0;
    for (; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        if (c == u'"') inString = !inString;
        else if (inString) continue;
        else if (c == u'\'') break;
        else if (c == u':') {
            statements.push_back(line.substr(start, pos - start));
            start = pos + 1;
        }
    }
    statements.push_back(line.substr(start, pos - start));
    // A Rem statement comments out the rest of the line.
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::size_t at = SkipBlanks(statements[i], 0);
        if (IsKeyword(ReadWord(statements[i], at), "rem")) {
            statements.resize(i);
            break;
        }
    }
    return statements;
}

bool IsDeftypeStatement(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    const std::u16string_view word = ReadWord(statement, pos);
    for (const char* keyword : {"defbool", "defbyte", "defint", "deflng", "deflnglng", "deflngptr", "defcur", "defsng",
                                "defdbl", "defdec", "defdate", "defstr", "defobj", "defvar"})
        if (IsKeyword(word, keyword)) return true;
    return false;
}

bool OpensTypeOrEnumBlock(std::u16string_view statement) {
    const std::u16string_view word = LeadingWord(statement);
    return IsKeyword(word, "type") || IsKeyword(word, "enum");
}

bool ClosesTypeOrEnumBlock(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    if (!IsKeyword(ReadWord(statement, pos), "end")) return false;
    pos = SkipBlanks(statement, pos);
    const std::u16string_view word = ReadWord(statement, pos);
    return IsKeyword(word, "type") || IsKeyword(word, "enum");
}

}  // namespace tavrolin
