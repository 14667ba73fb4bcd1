#include "platform/vbhost/LineFacts.h"

#include "platform/vbhost/VbLexer.h"

namespace tavrolin::vbhost {

namespace {

Directive ClassifyDirective(std::u16string_view text, std::size_t pos) {
    pos = SkipBlanks(text, pos);
    const std::u16string_view word = ReadWord(text, pos);
    if (IsKeyword(word, u"if")) return Directive::If;
    if (IsKeyword(word, u"elseif") || IsKeyword(word, u"else")) return Directive::Else;
    if (IsKeyword(word, u"endif")) return Directive::EndIf;
    if (IsKeyword(word, u"end")) {
        pos = SkipBlanks(text, pos);
        if (IsKeyword(ReadWord(text, pos), u"if")) return Directive::EndIf;
    }
    return Directive::Other;
}

EndKind ClassifyEnd(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    if (!IsKeyword(ReadWord(statement, pos), u"end")) return EndKind::None;
    pos = SkipBlanks(statement, pos);
    const std::u16string_view what = ReadWord(statement, pos);
    if (SkipBlanks(statement, pos) != statement.size()) return EndKind::None;
    if (IsKeyword(what, u"sub")) return EndKind::Sub;
    if (IsKeyword(what, u"function")) return EndKind::Function;
    if (IsKeyword(what, u"property")) return EndKind::Property;
    return EndKind::None;
}

bool StartsWithRem(std::u16string_view statement) {
    std::size_t pos = SkipBlanks(statement, 0);
    return IsKeyword(ReadWord(statement, pos), u"rem");
}

}  // namespace

LineFacts ClassifyLine(std::u16string_view text) {
    LineFacts facts;
    const std::size_t first = SkipBlanks(text, 0);
    if (first == text.size()) {
        facts.blank = true;
        return facts;
    }
    if (text[first] == u'\'') {
        facts.comment = true;
        return facts;
    }
    if (text[first] == u'#') {
        facts.directive = ClassifyDirective(text, first + 1);
        return facts;
    }
    // Statements separated by colons; string literals and comments hide keywords.
    std::size_t start = first;
    bool firstStatement = true;
    for (;;) {
        std::size_t pos = start;
        bool inString = false;
        bool commentFollows = false;
        for (; pos < text.size(); ++pos) {
            const char16_t c = text[pos];
            if (c == u'"') {
                inString = !inString;
            } else if (!inString && c == u'\'') {
                commentFollows = true;
                break;
            } else if (!inString && c == u':') {
                break;
            }
        }
        const std::u16string_view statement = text.substr(start, pos - start);
        if (StartsWithRem(statement)) {
            facts.comment = firstStatement;
            return facts;
        }
        if (firstStatement) facts.heading = ParseHeading(statement).kind;
        if (const EndKind end = ClassifyEnd(statement); end != EndKind::None) facts.end = end;
        if (commentFollows || pos >= text.size()) break;
        start = pos + 1;
        firstStatement = false;
    }
    return facts;
}

Heading ParseHeading(std::u16string_view text) {
    std::size_t pos = SkipBlanks(text, 0);
    std::u16string_view word = ReadWord(text, pos);
    auto next = [&] {
        pos = SkipBlanks(text, pos);
        word = ReadWord(text, pos);
    };
    if (IsKeyword(word, u"public") || IsKeyword(word, u"private") || IsKeyword(word, u"friend")) next();
    if (IsKeyword(word, u"static")) next();

    Heading heading;
    if (IsKeyword(word, u"sub")) {
        heading.kind = HeadingKind::Sub;
    } else if (IsKeyword(word, u"function")) {
        heading.kind = HeadingKind::Function;
    } else if (IsKeyword(word, u"property")) {
        next();
        if (IsKeyword(word, u"get")) heading.kind = HeadingKind::PropertyGet;
        else if (IsKeyword(word, u"let")) heading.kind = HeadingKind::PropertyLet;
        else if (IsKeyword(word, u"set")) heading.kind = HeadingKind::PropertySet;
    }
    if (heading.kind == HeadingKind::None) return heading;

    pos = SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == u'[') {
        const std::size_t close = text.find(u']', pos + 1);
        if (close != std::u16string_view::npos) heading.name = text.substr(pos + 1, close - pos - 1);
    } else {
        heading.name = ReadWord(text, pos);
    }
    if (heading.name.empty()) heading.kind = HeadingKind::None;
    return heading;
}

bool EndsWithContinuation(std::u16string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlankChar(text[end - 1])) --end;
    return end > 0 && text[end - 1] == u'_' && (end == 1 || IsBlankChar(text[end - 2]));
}

std::u16string_view WithoutContinuation(std::u16string_view text) {
    std::size_t end = text.size();
    while (end > 0 && IsBlankChar(text[end - 1])) --end;
    return text.substr(0, end > 0 ? end - 1 : 0);
}

}  // namespace tavrolin::vbhost
