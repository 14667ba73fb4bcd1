/*
 * Reads a procedure's heading out of one statement and gathers the names a procedure declares for
 * itself. A single position moves left to right over scope, Static, kind, name, parameter list and
 * return type, and the read gives nothing as soon as a required part is absent. The parameter list
 * is cut at its outer commas and each piece is read separately. LocalNames tries the heading on
 * the first logical line and reads the remaining statements as declarations.
 */
#include "vbtext/ProcedureHeadings.h"

#include "vbtext/Declarators.h"
#include "vbtext/Lexer.h"
#include "vbtext/ModuleFields.h"
#include "vbtext/Statements.h"

namespace tavrolin::vbtext {

namespace {

// The parameter list's text split at its commas outside parentheses and strings.
std::vector<std::u16string_view> SplitParameters(std::u16string_view list) {
    // `a(), Optional b = "x,y"` gives two parts: the comma in the string is passed over. A doubled
    // quote flips inString twice and so leaves it unchanged. An empty list still gives one empty
    // part, which is why the caller tests for that first.
    std::vector<std::u16string_view> parts;
    int depth = 0;
    bool inString = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char16_t c = list[i];
        if (c == u'"') inString = !inString;
        if (inString) continue;
        if (c == u'(') ++depth;
        else if (c == u')') --depth;
        else if (c == u',' && depth == 0) {
            parts.push_back(list.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(list.substr(start));
    return parts;
}

// Steps over the modifiers in any order, then takes the name. The type and a default value are
// kept only as part of Text.
Parameter ReadParameter(std::u16string_view text) {
    Parameter parameter{std::u16string(TrimBlanks(text)), {}};
    std::size_t pos = SkipBlanks(text, 0);
    for (;;) {
        // A trial position: pos moves on only when the word is a modifier, so it ends at the start
        // of the name.
        std::size_t next = pos;
        const std::u16string_view word = ReadWord(text, next);
        if (!IsKeyword(word, "optional") && !IsKeyword(word, "byval") && !IsKeyword(word, "byref") &&
            !IsKeyword(word, "paramarray"))
            break;
        pos = SkipBlanks(text, next);
    }
    // A bracketed name may hold blanks, so it is taken up to and including its `]`; BareName then
    // removes the pair.
    std::size_t end = pos;
    if (end < text.size() && text[end] == u'[') {
        while (end < text.size() && text[end] != u']') ++end;
        if (end < text.size()) ++end;
    } else {
        ReadWord(text, end);
        if (end < text.size() && (text[end] == u'$' || text[end] == u'%' || text[end] == u'&' || text[end] == u'!' ||
                                  text[end] == u'#' || text[end] == u'@'))
            ++end;
    }
    parameter.Name = std::u16string(BareName(text.substr(pos, end - pos)));
    return parameter;
}

}  // namespace

std::optional<ProcedureHeading> ReadProcedureHeading(std::u16string_view statement) {
    ProcedureHeading heading;
    std::size_t pos = SkipBlanks(statement, 0);
    std::u16string_view word = ReadWord(statement, pos);
    if (IsKeyword(word, "public") || IsKeyword(word, "private") || IsKeyword(word, "friend")) {
        heading.Scope = word;
        pos = SkipBlanks(statement, pos);
        word = ReadWord(statement, pos);
    }
    // Static is accepted with or without a scope word before it and leaves no trace in the result.
    if (IsKeyword(word, "static")) {
        pos = SkipBlanks(statement, pos);
        word = ReadWord(statement, pos);
    }
    if (IsKeyword(word, "sub")) heading.Kind = HeadingKind::Sub;
    else if (IsKeyword(word, "function")) heading.Kind = HeadingKind::Function;
    else if (IsKeyword(word, "property")) {
        pos = SkipBlanks(statement, pos);
        const std::u16string_view which = ReadWord(statement, pos);
        if (IsKeyword(which, "get")) heading.Kind = HeadingKind::PropertyGet;
        else if (IsKeyword(which, "let")) heading.Kind = HeadingKind::PropertyLet;
        else if (IsKeyword(which, "set")) heading.Kind = HeadingKind::PropertySet;
        else return std::nullopt;
    } else {
        return std::nullopt;
    }
    // The kind word must be followed by a blank, so a bare `Sub` or `Sub(x)` is no heading.
    if (pos >= statement.size() || !IsBlankChar(statement[pos])) return std::nullopt;
    pos = SkipBlanks(statement, pos);
    const std::size_t nameStart = pos;
    const std::u16string_view name = ReadWord(statement, pos);
    // `Function As Long` has As where the name belongs, as a Type member called Function would, so
    // it is turned down.
    if (name.empty() || IsKeyword(name, "as")) return std::nullopt;
    if (pos < statement.size() && statement[pos] != u'(' && !IsBlankChar(statement[pos]) && statement[pos] != u'\'')
        ++pos;  // a type character
    heading.Name = BareName(statement.substr(nameStart, pos - nameStart));
    pos = SkipBlanks(statement, pos);
    if (pos < statement.size() && statement[pos] == u'(') {
        // Finds the parenthesis that matches the first one. For `(a(), b)` depth goes 1, 2, 1, 0,
        // and the scan stops at the last. If none matches, close ends at the statement's size and
        // the list runs to the end.
        int depth = 0;
        bool inString = false;
        std::size_t close = pos;
        for (; close < statement.size(); ++close) {
            const char16_t c = statement[close];
            if (c == u'"') inString = !inString;
            if (inString) continue;
            if (c == u'(') ++depth;
            else if (c == u')' && --depth == 0) break;
        }
        const std::u16string_view list = statement.substr(pos + 1, close - pos - 1);
        // `()` must give no parameters, but splitting an empty list would give one.
        if (!TrimBlanks(list).empty())
            for (const std::u16string_view part : SplitParameters(list)) heading.Parameters.push_back(ReadParameter(part));
        pos = close < statement.size() ? close + 1 : close;
    }
    pos = SkipBlanks(statement, pos);
    if (IsKeyword(ReadWord(statement, pos), "as")) {
        pos = SkipBlanks(statement, pos);
        // Stops at an apostrophe so that `As Long ' count` gives `Long`.
        std::size_t end = pos;
        while (end < statement.size() && statement[end] != u'\'') ++end;
        heading.ReturnType = TrimBlanks(statement.substr(pos, end - pos));
    }
    return heading;
}

std::vector<std::u16string> LocalNames(const std::vector<std::u16string>& logicalLines) {
    std::vector<std::u16string> names;
    for (std::size_t i = 0; i < logicalLines.size(); ++i) {
        for (const std::u16string_view statement : StatementsOfLine(logicalLines[i])) {
            // Statements after the heading on the same line are still read as declarations: `Sub
            // A(x): Dim y` gives x, then y.
            if (i == 0) {
                if (const auto heading = ReadProcedureHeading(statement)) {
                    for (const Parameter& parameter : heading->Parameters) names.push_back(parameter.Name);
                    continue;
                }
            }
            const Declaration declaration = ReadDeclaration(statement);
            // Names are added in the order they appear, and a repeated name is added again.
            if (declaration.word != DeclarationWord::Dim && declaration.word != DeclarationWord::Static &&
                declaration.word != DeclarationWord::Const)
                continue;
            for (const DeclaredVariable& variable : declaration.names) names.push_back(variable.Name);
        }
    }
    return names;
}

}  // namespace tavrolin::vbtext
