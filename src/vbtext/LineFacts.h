#pragma once

#include "vbtext/Continuation.h"

#include <cstdint>
#include <string_view>

namespace tavrolin::vbtext {

// Lines are scanned as the file holds them: Windows-1252 bytes. Every keyword is ASCII, and
// every byte from 0x80 up is a letter of a name, as its character is.

enum class HeadingKind : std::uint8_t { None, Sub, Function, PropertyGet, PropertyLet, PropertySet };
enum class EndKind : std::uint8_t { None, Sub, Function, Property, Type, Enum };
// A Type or Enum statement opens a block of member lines that ends at its End Type or End Enum.
enum class DeclarationBlock : std::uint8_t { None, Type, Enum };

// A hash of a name that does not regard ASCII case.
std::uint16_t NameKey(std::string_view name);
enum class Directive : std::uint8_t { None, If, Else, EndIf, Other };

// What the scanner needs to know about one statement line, computed once per line.
struct LineFacts {
    bool blank = false;
    bool comment = false;    // the line is nothing but a comment
    bool continues = false;  // ends with " _": the next physical line belongs to it
    HeadingKind heading = HeadingKind::None;
    EndKind end = EndKind::None;  // an "End Sub/Function/Property/Type/Enum" statement on the line
    DeclarationBlock opens = DeclarationBlock::None;  // a Type or Enum statement begins the line
    Directive directive = Directive::None;
    // A heading's name within the line (so that the scanner need not parse it again); a name
    // that does not fit leaves nameLength 0.
    std::uint8_t nameLength = 0;
    std::uint16_t nameOffset = 0;
    std::uint16_t nameKey = 0;  // NameKey of that name, taken while the line is at hand

    // Begins, ends and opens nothing: no heading, End, Type or Enum, nor a directive.
    bool Plain() const {
        // One test of the four, made of the values: a compiler that reads them as one word from
        // memory they were just written to byte by byte waits for the writes.
        return (static_cast<unsigned>(heading) | static_cast<unsigned>(end) | static_cast<unsigned>(opens) |
                static_cast<unsigned>(directive)) == 0;
    }
};

// A procedure heading: its kind and its name, a view into the parsed text.
struct Heading {
    HeadingKind kind = HeadingKind::None;
    std::string_view name;
};

namespace detail {
// ClassifyLine past its quick cases: the line's first non-blank at `first` begins code.
LineFacts ClassifyCode(std::string_view text, std::size_t first, std::size_t firstColon);
}  // namespace detail

// Facts of a logical line (continuations already joined). `continues` is left false.
LineFacts ClassifyLine(std::string_view text);
// The same when the caller knows where the line's first non-blank is (`first`, the text's size
// when it has none) and its first colon (npos: it has none).
inline LineFacts ClassifyLine(std::string_view text, std::size_t first, std::size_t firstColon) {
    LineFacts facts;
    if (first == text.size()) {
        facts.blank = true;
        return facts;
    }
    if (text[first] == '\'') {
        facts.comment = true;
        return facts;
    }
    // One statement (no colon) matters only when it begins with a directive or with one of the
    // letters every keyword that matters begins with (setting bit 5 folds ASCII letters only).
    const char lead = static_cast<char>(text[first] | 0x20);
    if (firstColon == std::string_view::npos && lead != '#' && lead != 'e' && lead != 'r' && lead != 's' &&
        lead != 'p' && lead != 'f' && lead != 't')
        return facts;
    return detail::ClassifyCode(text, first, firstColon);
}

// The heading at the start of a logical line, or kind None. A heading names its procedure:
// `Sub As Long` (a member of a Type) is none.
Heading ParseHeading(std::string_view text);

// The declaration block a statement opens: [Public|Private] Type|Enum Name.
DeclarationBlock ParseBlockStart(std::string_view statement);

// The End a procedure or a block needs.
constexpr EndKind EndOf(HeadingKind heading) {
    switch (heading) {
    case HeadingKind::Sub: return EndKind::Sub;
    case HeadingKind::Function: return EndKind::Function;
    case HeadingKind::None: return EndKind::None;
    default: return EndKind::Property;
    }
}
constexpr EndKind EndOf(DeclarationBlock block) {
    return block == DeclarationBlock::Type ? EndKind::Type : block == DeclarationBlock::Enum ? EndKind::Enum : EndKind::None;
}

// Facts of one physical line taken on its own.
inline LineFacts ClassifyPhysicalLine(std::string_view text) {
    LineFacts facts = ClassifyLine(text);
    facts.continues = EndsWithContinuation(text);
    return facts;
}

}  // namespace tavrolin::vbtext
