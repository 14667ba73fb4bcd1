#pragma once

#include "vbtext/Declarators.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavrolin::vbtext {

// One variable or constant a module's declarations section declares, where it stands.
struct ModuleField {
    DeclaredVariable Variable;
    DeclarationWord Word = DeclarationWord::None;  // Dim, Private, Public, Global, Const
    bool IsConst = false;
    std::size_t Line = 0;       // the statement's first physical line, an index into the lines
    std::size_t LineCount = 1;  // physical lines of the statement
    std::size_t NameLine = 0;   // the physical line and column (from 0) of the name
    std::size_t NameColumn = 0;
    std::size_t NamesInStatement = 1;  // the names its statement declares
    bool SharesLine = false;           // another statement stands on the same line
    std::u16string Comment;            // the comment after the statement, with its '
};

// The fields the lines of a declarations section declare, in order; Type and Enum blocks and any
// other statement are skipped.
std::vector<ModuleField> ReadModuleFields(const std::vector<std::u16string>& lines);

// The identifiers of a line of code that stand for a variable or procedure of their own: each
// Name token outside strings and comments, but a member after a dot or a bang and a named
// argument (name:=).
struct NameUse {
    std::size_t Offset = 0;
    std::size_t Length = 0;        // with a type character written after it
    std::u16string_view Name;      // without brackets or a type character
    bool ControlVariable = false;  // after For, For Each or Next
};
std::vector<NameUse> IdentifierUses(std::u16string_view line);

// The name a Name token stands for: without brackets or a type character.
std::u16string_view BareName(std::u16string_view token);

}  // namespace tavrolin::vbtext
