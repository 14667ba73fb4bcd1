/*
 * Turns the lines of a declarations section into field records, and picks out of one code line the
 * names that stand on their own. Physical lines are joined along their continuations, split into
 * statements and read as declarations, with Type and Enum blocks passed over. Joining loses the
 * physical columns, so each name is then searched for again in the lines it came from. That search
 * and the scan for uses both compare or report names through BareName, so `[Total]` and `Total`
 * count as one.
 */
#include "vbtext/ModuleFields.h"

#include "vbtext/Continuation.h"
#include "vbtext/Lexer.h"
#include "vbtext/Statements.h"
#include "vbtext/Tokens.h"

namespace tavrolin::vbtext {

namespace {

bool IsTypeCharacter(char16_t c) {
    return c == u'%' || c == u'&' || c == u'!' || c == u'#' || c == u'@' || c == u'$' || c == u'^';
}

// The comment that ends a line, from its mark; empty when it has none.
std::u16string_view CommentOf(std::u16string_view line) {
    std::u16string_view comment;
    // A Comment token runs to the line's end, so the view from its offset is the whole comment. It
    // points into `line`, which must outlive it.
    ForEachToken(line, [&](const Token& token) {
        if (token.kind == TokenKind::Comment) comment = line.substr(token.offset);
    });
    return comment;
}

// The first Name token of the lines that stands for `name`: its line and column.
void PlaceName(const std::vector<std::u16string>& lines, ModuleField& field) {
    // Needs Variable, Line and LineCount set beforehand. If no token matches, NameLine and
    // NameColumn stay as they were.
    for (std::size_t i = field.Line; i < field.Line + field.LineCount; ++i) {
        const std::u16string_view line = lines[i];
        bool found = false;
        ForEachToken(line, [&](const Token& token) {
            // ForEachToken cannot be stopped early, so after the first match the remaining tokens
            // are passed over here.
            if (found || token.kind != TokenKind::Name) return;
            if (!SameName(BareName(line.substr(token.offset, token.length)), std::u16string_view(field.Variable.Name)))
                return;
            field.NameLine = i;
            field.NameColumn = token.offset;
            found = true;
        });
        if (found) return;
    }
}

}  // namespace

std::u16string_view BareName(std::u16string_view token) {
    // Brackets are tested first, so a type character inside them stays: `[a$]` gives `a$`, while
    // `s$` gives `s`.
    if (token.size() >= 2 && token.front() == u'[' && token.back() == u']') return token.substr(1, token.size() - 2);
    if (!token.empty() && IsTypeCharacter(token.back())) token.remove_suffix(1);
    return token;
}

std::vector<ModuleField> ReadModuleFields(const std::vector<std::u16string>& lines) {
    std::vector<ModuleField> fields;
    bool inBlock = false;
    for (std::size_t first = 0; first < lines.size();) {
        std::size_t count = 1;
        while (first + count < lines.size() && EndsWithContinuation(lines[first + count - 1])) ++count;
        const std::u16string logical = JoinContinuedLines(
            std::vector<std::u16string>(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                        lines.begin() + static_cast<std::ptrdiff_t>(first + count)));
        const std::size_t line = first;
        first += count;

        // The statements are views into `logical`, so they are valid for this round of the loop
        // only.
        const std::vector<std::u16string_view> statements = StatementsOfLine(logical);
        for (const std::u16string_view statement : statements) {
            if (inBlock) {
                if (ClosesTypeOrEnumBlock(statement)) inBlock = false;
                continue;
            }
            if (OpensTypeOrEnumBlock(statement)) {
                inBlock = true;
                continue;
            }
            const Declaration declaration = ReadDeclaration(statement);
            if (declaration.word == DeclarationWord::None || declaration.word == DeclarationWord::Static) continue;
            for (const DeclaredVariable& variable : declaration.names) {
                ModuleField field;
                field.Variable = variable;
                field.Word = declaration.word;
                field.IsConst = declaration.IsConst;
                field.Line = line;
                field.LineCount = count;
                field.NamesInStatement = declaration.names.size();
                field.SharesLine = statements.size() > 1;
                // Taken from the whole logical line, so fields of several statements on one line
                // carry the same comment.
                field.Comment = CommentOf(logical);
                PlaceName(lines, field);
                fields.push_back(std::move(field));
            }
        }
    }
    return fields;
}

std::vector<NameUse> IdentifierUses(std::u16string_view line) {
    std::vector<NameUse> uses;
    // The last two tokens that were neither blank nor a continuation.
    Token before{};
    // Starts as Blank, which cannot pass the keyword test below before two real tokens have gone
    // by.
    Token beforeThat{};
    bool any = false;
    for (std::size_t pos = 0; pos < line.size();) {
        const Token token = NextToken(line, pos);
        pos = token.offset + token.length;
        if (token.kind == TokenKind::Blank || token.kind == TokenKind::Continuation) continue;
        if (token.kind == TokenKind::Name) {
            // In `rs!Total` or `obj.Count` the second name belongs to the first and is left out,
            // even with blanks around the mark.
            const bool member = any && before.kind == TokenKind::Operator && before.length == 1 &&
                                (line[before.offset] == u'.' || line[before.offset] == u'!');
            const std::size_t after = SkipBlanks(line, pos);
            const bool namedArgument = line.substr(after, 2) == u":=";
            if (!member && !namedArgument) {
                const auto keyword = [&](const Token& t, std::string_view word) {
                    return t.kind == TokenKind::Keyword && IsKeyword(line.substr(t.offset, t.length), word);
                };
                // Marks `i` in `For i = 1 To n` but not `n`; in `For Each item In list` it takes
                // both preceding words to mark `item`.
                const bool control = any && (keyword(before, "for") || keyword(before, "next") ||
                                             (keyword(before, "each") && keyword(beforeThat, "for")));
                uses.push_back({token.offset, token.length, BareName(line.substr(token.offset, token.length)), control});
            }
        }
        beforeThat = before;
        before = token;
        any = true;
    }
    return uses;
}

}  // namespace tavrolin::vbtext
