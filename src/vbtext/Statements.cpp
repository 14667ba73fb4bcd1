/*
 * Cuts VB source text into logical lines and a logical line into statements, and tells which
 * statements are Deftype statements or begin or end a Type or Enum block. The statements are views
 * into the line they were cut from, so that line must outlive them.
 */
#include "vbtext/Statements.h"

#include "vbtext/Continuation.h"
#include "vbtext/LineEnds.h"
#include "vbtext/Lexer.h"

namespace tavrolin::vbtext {

std::vector<std::u16string> LogicalLinesOf(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string statement;
    bool continued = false;
    ForEachLine(text, [&](std::u16string_view line, std::u16string_view) {
        continued = EndsWithContinuation(line);
        if (continued) {
            statement += WithoutContinuation(line);
            return;
        }
        statement += line;
        lines.push_back(std::move(statement));
        // A moved-from string has no defined content, so it is emptied before the next line is
        // appended.
        statement.clear();
    });
    // Text that ends in a continued line would otherwise lose the statement gathered so far.
    if (continued) lines.push_back(std::move(statement));
    return lines;
}

std::vector<std::u16string_view> StatementsOfLine(std::u16string_view line) {
    std::vector<std::u16string_view> statements;
    std::size_t start = 0;
    bool inString = false;
    std::size_t pos = 0;
    for (; pos < line.size(); ++pos) {
        const char16_t c = line[pos];
        // A doubled quote closes and reopens the string, so the colon in `"a"":b"` stays inside
        // it.
        if (c == u'"') inString = !inString;
        else if (inString) continue;
        else if (c == u'\'') break;
        else if (c == u':') {
            statements.push_back(line.substr(start, pos - start));
            start = pos + 1;
        }
    }
    // Here pos is at the comment or the line's end. An empty line therefore gives one empty
    // statement.
    statements.push_back(line.substr(start, pos - start));
    // A Rem statement comments out the rest of the line.
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::size_t at = SkipBlanks(statements[i], 0);
        if (IsKeyword(ReadWord(statements[i], at), "rem")) {
            // `x = 1: Rem a: b` was cut into three pieces; the Rem is at index 1, so only `x = 1`
            // remains.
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

bool OpensTypeOrEnumBlock(std::u16string_view statement) { return ReadBlockStatement(statement).has_value(); }

// Either ending is accepted for either kind of block; `End Sub` is not.
bool ClosesTypeOrEnumBlock(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    if (!IsKeyword(ReadWord(statement, pos), "end")) return false;
    pos = SkipBlanks(statement, pos);
    const std::u16string_view word = ReadWord(statement, pos);
    return IsKeyword(word, "type") || IsKeyword(word, "enum");
}

}  // namespace tavrolin::vbtext
