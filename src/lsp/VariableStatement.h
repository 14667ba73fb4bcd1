#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

// One variable of a module-level variable statement (Dim, Private, Public, Global).
struct DeclaredVariable {
    std::u16string Name;      // as written, without a type-declaration character
    std::u16string DataType;  // from As, or from the type-declaration character; else Variant
    bool IsNew = false;       // As New
    bool WithEvents = false;
    bool IsArray = false;     // declared with parentheses

    bool operator==(const DeclaredVariable&) const = default;
};

// The variables a statement declares, in order; none for any other statement (Const, Declare,
// Type, Enum, Event, procedures) and for a declarator that cannot be read.
std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement);

// The statement's text with its continuation marks removed: the physical lines joined.
std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines);

// True when the physical line ends with the continuation mark " _".
bool ContinuesOnNextLine(std::u16string_view line);

}  // namespace tavrolin::lsp
