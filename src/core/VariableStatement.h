#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// One variable of a module-level variable statement (Dim, Private, Public, Global).
struct DeclaredVariable {
    std::u16string Name;      // as written, without a type-declaration character
    std::u16string DataType;  // from As, or from the type-declaration character; else Variant
    bool IsNew = false;       // As New
    bool WithEvents = false;
    bool IsArray = false;     // declared with parentheses
    bool ImpliedType = false;  // neither As nor a type character: Variant unless a Deftype says otherwise

    bool operator==(const DeclaredVariable&) const = default;
};

// The variables a statement declares, in order; none for any other statement (Const, Declare,
// Type, Enum, Event, procedures) and for a declarator that cannot be read. The statement ends at
// a colon or a comment.
std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement);

// The data type a type character stands for (`$` String, `&` Long, ...); empty for any other.
std::u16string_view TypeOfSuffix(char16_t suffix);

// The statement's text with its continuation marks removed: the physical lines joined.
std::u16string JoinContinuedLines(const std::vector<std::u16string>& lines);

// True when the physical line ends with the continuation mark " _".
bool ContinuesOnNextLine(std::u16string_view line);

// The statements of a logical line: split at each colon outside string literals, up to a comment.
std::vector<std::u16string_view> StatementsOfLine(std::u16string_view line);

// The line is a Deftype statement (DefInt, DefLng, DefStr ...), which gives variables declared
// without a type one.
bool IsDeftypeStatement(std::u16string_view statement);

// The first word of a statement without regard to case, after an optional Public or Private:
// "type" and "enum" open a block whose lines are no variable statements.
bool OpensTypeOrEnumBlock(std::u16string_view statement);
bool ClosesTypeOrEnumBlock(std::u16string_view statement);

}  // namespace tavrolin
