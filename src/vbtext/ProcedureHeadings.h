#pragma once

#include "vbtext/LineFacts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbtext {

struct Parameter {
    std::u16string Text;  // as written, trimmed: "ByVal X As Long"
    std::u16string Name;  // without a type character
};

// A procedure heading read from a logical line (continuations joined).
struct ProcedureHeading {
    HeadingKind Kind = HeadingKind::None;
    std::u16string Scope;  // Public, Private, Friend, or empty
    std::u16string Name;
    std::vector<Parameter> Parameters;
    std::u16string ReturnType;  // after the closing parenthesis's As, else empty
};

// The heading a statement is, or nothing: [Public|Private|Friend] [Static] Sub|Function|Property
// Get|Let|Set Name[(parameters)] [As Type].
std::optional<ProcedureHeading> ReadProcedureHeading(std::u16string_view statement);

// The names a procedure declares for itself: its parameters and the variables and constants of
// its Dim, Static and Const statements. `logicalLines` begins with the heading.
std::vector<std::u16string> LocalNames(const std::vector<std::u16string>& logicalLines);

}  // namespace tavrolin::vbtext
