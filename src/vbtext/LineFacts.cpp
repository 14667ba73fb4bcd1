#include "vbtext/LineFacts.h"

#include "vbtext/Lexer.h"
#include "vbtext/Statements.h"

#include <bit>
#include <cstring>

namespace tavrolin::vbtext {

std::uint16_t NameKey(std::string_view name) {
    std::uint32_t key = 0;
    for (const char c : name) key = key * 31 + static_cast<unsigned char>(FoldAscii(c));
    return static_cast<std::uint16_t>(key ^ (key >> 16));
}

namespace {

// Keywords are matched eight bytes at a time: the bytes at a position, ASCII letters folded to
// lower case by setting bit 5 (which turns no other byte into a letter), against the keyword's
// bytes packed in the same order.
constexpr std::uint64_t kFold = 0x2020202020202020;

constexpr std::uint64_t Packed(std::string_view keyword) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        packed |= std::uint64_t{static_cast<unsigned char>(keyword[i])}
                  << (std::endian::native == std::endian::little ? 8 * i : 8 * (7 - i));
    return packed;
}

// Up to eight bytes of `text` from `pos` (one within it), folded; missing bytes are blanks.
std::uint64_t FoldedBytesAt(std::string_view text, std::size_t pos) {
    std::uint64_t bytes = 0;
    if (text.size() - pos >= 8) {
        std::memcpy(&bytes, text.data() + pos, 8);
    } else {
        char tail[8] = {};
        std::memcpy(tail, text.data() + pos, text.size() - pos);
        std::memcpy(&bytes, tail, 8);
    }
    return bytes | kFold;
}

// A keyword of lower-case ASCII letters, at most eight.
struct Keyword {
    std::uint64_t bytes;
    std::uint64_t mask;
    std::size_t size;
    constexpr explicit Keyword(std::string_view word)
        : bytes(Packed(word)), mask(Packed(std::string_view("\xff\xff\xff\xff\xff\xff\xff\xff", word.size()))),
          size(word.size()) {}
};

// The word at `pos` is `keyword` (without regard to case); `folded` holds FoldedBytesAt(text, pos).
bool IsKeywordAt(std::string_view text, std::size_t pos, std::uint64_t folded, const Keyword& keyword) {
    return (folded & keyword.mask) == keyword.bytes && text.size() - pos >= keyword.size &&
           (text.size() - pos == keyword.size || !IsWordChar(text[pos + keyword.size]));
}

constexpr Keyword kEnd("end"), kRem("rem"), kSub("sub"), kType("type"), kEnum("enum"), kPublic("public"),
    kPrivate("private"), kFriend("friend"), kStatic("static"), kFunction("function"), kProperty("property"),
    kGet("get"), kLet("let"), kSet("set");

// Moves `pos` past `keyword` and the blanks after it when the word at `pos` is that keyword.
bool TakeKeyword(std::string_view text, std::size_t& pos, std::uint64_t folded, const Keyword& keyword) {
    if (!IsKeywordAt(text, pos, folded, keyword)) return false;
    pos = SkipBlanks(text, pos + keyword.size);
    return true;
}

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

// The End statement whose "End" and the blanks after it stop at `pos`; anything but a comment
// after its word makes it none (End Sub, End Function, End Property, End Type, End Enum).
EndKind ClassifyEnd(std::string_view statement, std::size_t pos) {
    if (pos == statement.size()) return EndKind::None;
    const std::uint64_t folded = FoldedBytesAt(statement, pos);
    EndKind end = EndKind::None;
    if (TakeKeyword(statement, pos, folded, kSub)) end = EndKind::Sub;
    else if (TakeKeyword(statement, pos, folded, kFunction)) end = EndKind::Function;
    else if (TakeKeyword(statement, pos, folded, kProperty)) end = EndKind::Property;
    else if (TakeKeyword(statement, pos, folded, kType)) end = EndKind::Type;
    else if (TakeKeyword(statement, pos, folded, kEnum)) end = EndKind::Enum;
    return pos == statement.size() || statement[pos] == '\'' ? end : EndKind::None;
}

void SetHeading(LineFacts& facts, std::string_view line, const Heading& heading) {
    facts.heading = heading.kind;
    const auto offset = static_cast<std::size_t>(heading.name.data() - line.data());
    if (heading.kind != HeadingKind::None && heading.name.size() <= 0xFF && offset <= 0xFFFF) {
        facts.nameLength = static_cast<std::uint8_t>(heading.name.size());
        facts.nameOffset = static_cast<std::uint16_t>(offset);
        facts.nameKey = NameKey(heading.name);
    }
}

// The heading of `text` from `pos`, its first word (folded: `folded`).
Heading ParseHeadingAt(std::string_view text, std::size_t pos, std::uint64_t folded) {
    auto next = [&] { folded = pos < text.size() ? FoldedBytesAt(text, pos) : kFold; };
    if (TakeKeyword(text, pos, folded, kPublic) || TakeKeyword(text, pos, folded, kPrivate) ||
        TakeKeyword(text, pos, folded, kFriend))
        next();
    if (TakeKeyword(text, pos, folded, kStatic)) next();

    Heading heading;
    if (TakeKeyword(text, pos, folded, kSub)) {
        heading.kind = HeadingKind::Sub;
    } else if (TakeKeyword(text, pos, folded, kFunction)) {
        heading.kind = HeadingKind::Function;
    } else if (TakeKeyword(text, pos, folded, kProperty)) {
        next();
        if (TakeKeyword(text, pos, folded, kGet)) heading.kind = HeadingKind::PropertyGet;
        else if (TakeKeyword(text, pos, folded, kLet)) heading.kind = HeadingKind::PropertyLet;
        else if (TakeKeyword(text, pos, folded, kSet)) heading.kind = HeadingKind::PropertySet;
    }
    if (heading.kind == HeadingKind::None) return heading;

    if (pos < text.size() && text[pos] == '[') {
        const std::size_t close = text.find(']', pos + 1);
        if (close != std::string_view::npos) heading.name = text.substr(pos + 1, close - pos - 1);
    } else {
        heading.name = ReadWord(text, pos);
    }
    if (heading.name.empty() || IsKeyword(heading.name, "as")) heading.kind = HeadingKind::None;
    return heading;
}

}  // namespace

LineFacts ClassifyLine(std::string_view text) { return ClassifyLine(text, SkipBlanks(text, 0), text.find(':')); }

namespace {

// Adds what one statement of `line` tells (`first`: the line's first statement); false when it
// is a Rem comment, which runs to the line's end.
bool ClassifyStatement(LineFacts& facts, std::string_view line, std::string_view statement, bool first) {
    const std::size_t pos = SkipBlanks(statement, 0);
    if (pos == statement.size()) return true;
    const std::uint64_t folded = FoldedBytesAt(statement, pos);
    auto is = [&](const Keyword& keyword) { return IsKeywordAt(statement, pos, folded, keyword); };
    bool heading = false;
    bool block = false;
    // Every word that matters here begins with one of these letters.
    switch (statement[pos] | 0x20) {
    case 'e':
        if (std::size_t after = pos; TakeKeyword(statement, after, folded, kEnd)) {
            if (const EndKind end = ClassifyEnd(statement, after); end != EndKind::None) facts.end = end;
        } else {
            block = is(kEnum);
        }
        break;
    case 'r':
        if (is(kRem)) return false;
        break;
    case 't': block = is(kType); break;
    case 's': heading = is(kSub) || is(kStatic); break;
    case 'p': heading = is(kPublic) || is(kPrivate) || is(kProperty); break;
    case 'f': heading = is(kFunction) || is(kFriend); break;
    default: break;
    }
    if (block && first) {
        facts.opens = ParseBlockStart(statement);
    } else if (heading && first) {
        SetHeading(facts, line, ParseHeadingAt(statement, pos, folded));
        if (facts.heading == HeadingKind::None) facts.opens = ParseBlockStart(statement);
    }
    return true;
}

}  // namespace

LineFacts detail::ClassifyCode(std::string_view text, std::size_t first, std::size_t firstColon) {
    LineFacts facts;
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
    const std::size_t pos = SkipBlanks(text, 0);
    return ParseHeadingAt(text, pos, pos < text.size() ? FoldedBytesAt(text, pos) : kFold);
}

DeclarationBlock ParseBlockStart(std::string_view statement) {
    const auto block = ReadBlockStatement(statement);
    return !block ? DeclarationBlock::None : block->IsType ? DeclarationBlock::Type : DeclarationBlock::Enum;
}

}  // namespace tavrolin::vbtext
