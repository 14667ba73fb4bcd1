#pragma once

#include <cstdint>
#include <string_view>

namespace tavrolin::vbhost {

// Lines are scanned as the file holds them: Windows-1252 bytes. Every keyword is ASCII, and
// every byte from 0x80 up is a letter of a name, as its character is.

enum class HeadingKind : std::uint8_t { None, Sub, Function, PropertyGet, PropertyLet, PropertySet };
enum class EndKind : std::uint8_t { None, Sub, Function, Property };
enum class Directive : std::uint8_t { None, If, Else, EndIf, Other };

// What the scanner needs to know about one statement line, computed once per line.
struct LineFacts {
    bool blank = false;
    bool comment = false;    // the line is nothing but a comment
    bool continues = false;  // ends with " _": the next physical line belongs to it
    HeadingKind heading = HeadingKind::None;
    EndKind end = EndKind::None;  // an "End Sub/Function/Property" statement somewhere on the line
    Directive directive = Directive::None;
    // A heading's name within the line (so that the scanner need not parse it again); a name
    // that does not fit leaves nameLength 0.
    std::uint8_t nameLength = 0;
    std::uint16_t nameOffset = 0;
};

// A procedure heading: its kind and its name, a view into the parsed text.
struct Heading {
    HeadingKind kind = HeadingKind::None;
    std::string_view name;
};

// Facts of a logical line (continuations already joined). `continues` is left false.
LineFacts ClassifyLine(std::string_view text);

// The heading at the start of a logical line, or kind None.
Heading ParseHeading(std::string_view text);

// True when the physical line ends with the continuation mark " _".
bool EndsWithContinuation(std::string_view text);

// The physical line without its continuation mark, as it joins the next one.
std::string_view WithoutContinuation(std::string_view text);

// Facts of one physical line taken on its own.
inline LineFacts ClassifyPhysicalLine(std::string_view text) {
    LineFacts facts = ClassifyLine(text);
    facts.continues = EndsWithContinuation(text);
    return facts;
}

}  // namespace tavrolin::vbhost
