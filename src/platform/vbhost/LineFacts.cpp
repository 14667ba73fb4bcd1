#include "platform/vbhost/LineFacts.h"

#include "platform/vbhost/VbLexer.h"

namespace tavrolin::vbhost {

namespace {

Directive ClassifyDirective(std::string_view text, std::size_t pos) {
    pos = SkipBlanks(text, pos);
    const std::string_view word = ReadWord(text, pos);
    if (IsKeyword(word, "if")) return Directive::If;
    if (IsKeyword(word, "elseif") || IsKeyword(word, "else")) return Directive::Else;
    if (IsKeyword(word, "endif")) return Directive::EndIf;
    if (IsKeyword(word, "end")) {
        pos = SkipBlanks(text, pos);
        if (IsKeyword(ReadWord(text, pos), "if")) return Directive::EndIf;
    }
    return Directive::Other;
}

// What the first word of a statement can begin.
enum class Lead { Other, Rem, End, Scope, Heading, Block };

Lead LeadOf(std::string_view word) {
    switch (word.size()) {
    case 3:
        if (IsKeyword(word, "end")) return Lead::End;
        if (IsKeyword(word, "rem")) return Lead::Rem;
        if (IsKeyword(word, "sub")) return Lead::Heading;
        break;
    case 4:
        if (IsKeyword(word, "type") || IsKeyword(word, "enum")) return Lead::Block;
        break;
    case 6:
        if (IsKeyword(word, "public")) return Lead::Scope;
        if (IsKeyword(word, "friend") || IsKeyword(word, "static")) return Lead::Heading;
        break;
    case 7:
        if (IsKeyword(word, "private")) return Lead::Scope;
        break;
    case 8:
        if (IsKeyword(word, "function") || IsKeyword(word, "property")) return Lead::Heading;
        break;
    default: break;
    }
    return Lead::Other;
}

// The End statement whose "End" stops at `pos`; anything but a comment after its word makes it
// none (End Sub, End Function, End Property, End Type, End Enum).
EndKind ClassifyEnd(std::string_view statement, std::size_t pos) {
    pos = SkipBlanks(statement, pos);
    const std::string_view what = ReadWord(statement, pos);
    pos = SkipBlanks(statement, pos);
    if (pos != statement.size() && statement[pos] != '\'') return EndKind::None;
    if (IsKeyword(what, "sub")) return EndKind::Sub;
    if (IsKeyword(what, "function")) return EndKind::Function;
    if (IsKeyword(what, "property")) return EndKind::Property;
    if (IsKeyword(what, "type")) return EndKind::Type;
    if (IsKeyword(what, "enum")) return EndKind::Enum;
    return EndKind::None;
}

void SetHeading(LineFacts& facts, std::string_view line, const Heading& heading) {
    facts.heading = heading.kind;
    const auto offset = static_cast<std::size_t>(heading.name.data() - line.data());
    if (heading.kind != HeadingKind::None && heading.name.size() <= 0xFF && offset <= 0xFFFF) {
        facts.nameLength = static_cast<std::uint8_t>(heading.name.size());
        facts.nameOffset = static_cast<std::uint16_t>(offset);
    }
}

}  // namespace

LineFacts ClassifyLine(std::string_view text) { return ClassifyLine(text, text.find(':')); }

namespace {

// Adds what one statement of `line` tells (`first`: the line's first statement); false when it
// is a Rem comment, which runs to the line's end.
bool ClassifyStatement(LineFacts& facts, std::string_view line, std::string_view statement, bool first) {
    std::size_t pos = SkipBlanks(statement, 0);
    // Every word that matters here begins with one of these letters.
    if (pos == statement.size()) return true;
    const char lead = FoldAscii(statement[pos]);
    if (lead != 'e' && lead != 'r' && lead != 's' && lead != 'p' && lead != 'f' && lead != 't') return true;
    switch (LeadOf(ReadWord(statement, pos))) {
    case Lead::Rem: return false;
    case Lead::End:
        if (const EndKind end = ClassifyEnd(statement, pos); end != EndKind::None) facts.end = end;
        break;
    case Lead::Scope:
    case Lead::Heading:
        if (!first) break;
        SetHeading(facts, line, ParseHeading(statement));
        if (facts.heading == HeadingKind::None) facts.opens = ParseBlockStart(statement);
        break;
    case Lead::Block:
        if (first) facts.opens = ParseBlockStart(statement);
        break;
    case Lead::Other: break;
    }
    return true;
}

}  // namespace

LineFacts ClassifyLine(std::string_view text, std::size_t firstColon) {
    LineFacts facts;
    const std::size_t first = SkipBlanks(text, 0);
    if (first == text.size()) {
        facts.blank = true;
        return facts;
    }
    if (text[first] == '\'') {
        facts.comment = true;
        return facts;
    }
    if (text[first] == '#') {
        facts.directive = ClassifyDirective(text, first + 1);
        return facts;
    }
    if (firstColon == std::string_view::npos) {
        if (!ClassifyStatement(facts, text, text.substr(first), true)) facts.comment = true;
        return facts;
    }
    // Statements separated by colons; string literals and comments hide keywords.
    std::size_t start = first;
    for (bool firstStatement = true;; firstStatement = false) {
        std::size_t pos = start;
        bool inString = false;
        bool commentFollows = false;
        for (; pos < text.size(); ++pos) {
            const char c = text[pos];
            if (c == '"') {
                inString = !inString;
            } else if (!inString && c == '\'') {
                commentFollows = true;
                break;
            } else if (!inString && c == ':') {
                break;
            }
        }
        if (!ClassifyStatement(facts, text, text.substr(start, pos - start), firstStatement)) {
            facts.comment = firstStatement;
            return facts;
        }
        if (commentFollows || pos >= text.size()) break;
        start = pos + 1;
    }
    return facts;
}

Heading ParseHeading(std::string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    std::string_view word = ReadWord(text, pos);
    auto next = [&] {
        pos = SkipBlanks(text, pos);
        word = ReadWord(text, pos);
    };
    if (IsKeyword(word, "public") || IsKeyword(word, "private") || IsKeyword(word, "friend")) next();
    if (IsKeyword(word, "static")) next();

    Heading heading;
    if (IsKeyword(word, "sub")) {
        heading.kind = HeadingKind::Sub;
    } else if (IsKeyword(word, "function")) {
        heading.kind = HeadingKind::Function;
    } else if (IsKeyword(word, "property")) {
        next();
        if (IsKeyword(word, "get")) heading.kind = HeadingKind::PropertyGet;
        else if (IsKeyword(word, "let")) heading.kind = HeadingKind::PropertyLet;
        else if (IsKeyword(word, "set")) heading.kind = HeadingKind::PropertySet;
    }
    if (heading.kind == HeadingKind::None) return heading;

    pos = SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == '[') {
        const std::size_t close = text.find(']', pos + 1);
        if (close != std::string_view::npos) heading.name = text.substr(pos + 1, close - pos - 1);
    } else {
        heading.name = ReadWord(text, pos);
    }
    if (heading.name.empty() || IsKeyword(heading.name, "as")) heading.kind = HeadingKind::None;
    return heading;
}

DeclarationBlock ParseBlockStart(std::string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    std::string_view word = ReadWord(statement, pos);
    if (IsKeyword(word, "public") || IsKeyword(word, "private")) {
        pos = SkipBlanks(statement, pos);
        word = ReadWord(statement, pos);
    }
    const DeclarationBlock block = IsKeyword(word, "type")   ? DeclarationBlock::Type
                                   : IsKeyword(word, "enum") ? DeclarationBlock::Enum
                                                             : DeclarationBlock::None;
    if (block == DeclarationBlock::None || pos >= statement.size() || !IsBlankChar(statement[pos])) return DeclarationBlock::None;
    pos = SkipBlanks(statement, pos);
    const std::string_view name = ReadWord(statement, pos);
    return name.empty() || IsKeyword(name, "as") ? DeclarationBlock::None : block;
}

std::string_view WithoutContinuation(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlankChar(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace tavrolin::vbhost
