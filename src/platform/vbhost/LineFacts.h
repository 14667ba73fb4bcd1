#pragma once

#include <cstdint>
#include <string_view>

namespace tavrolin::vbhost {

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
};

// A procedure heading: its kind and its name, a view into the classified text.
struct Heading {
    HeadingKind kind = HeadingKind::None;
    std::u16string_view name;
};

// Facts of a logical line (continuations already joined). `continues` is left false.
LineFacts ClassifyLine(std::u16string_view text);

// The heading at the start of a logical line, or kind None.
Heading ParseHeading(std::u16string_view text);

// True when the physical line ends with the continuation mark " _".
bool EndsWithContinuation(std::u16string_view text);

// The physical line without its continuation mark, as it joins the next one.
std::u16string_view WithoutContinuation(std::u16string_view text);

// Facts of one physical line taken on its own.
inline LineFacts ClassifyPhysicalLine(std::u16string_view text) {
    LineFacts facts = ClassifyLine(text);
    facts.continues = EndsWithContinuation(text);
    return facts;
}

}  // namespace tavrolin::vbhost
