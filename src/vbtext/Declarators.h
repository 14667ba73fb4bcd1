#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::vbtext {

// One name a declaration statement declares.
struct DeclaredVariable {
    std::u16string Name;      // as written, without a type-declaration character
    std::u16string DataType;  // from As, or from the type-declaration character; else Variant
    bool IsNew = false;       // As New
    bool WithEvents = false;
    bool IsArray = false;     // declared with parentheses
    bool ImpliedType = false;  // neither As nor a type character: Variant unless a Deftype says otherwise

    bool operator==(const DeclaredVariable&) const = default;
};

// The word that begins a declaration statement.
enum class DeclarationWord { None, Dim, Private, Public, Global, Static, Const };

// What a declaration statement declares.
struct Declaration {
    DeclarationWord word = DeclarationWord::None;  // Dim, Private, ... (Const for "Private Const" too)
    bool IsConst = false;
    std::vector<DeclaredVariable> names;
};

// The names a Dim, Private, Public, Global, Static or Const statement declares, in order, several
// per statement; word None for any other statement (Declare, Type, Enum, Event, procedures).
// Reading stops at a declarator that cannot be read. The statement ends at a colon or a comment.
Declaration ReadDeclaration(std::u16string_view statement);

// The variables of a module-level variable statement (Dim, Private, Public, Global); none for any
// other statement, constants among them.
std::vector<DeclaredVariable> ReadVariableStatement(std::u16string_view statement);

// The data type a type character stands for (`$` String, `&` Long, ...); empty for any other.
std::u16string_view TypeOfSuffix(char16_t suffix);

}  // namespace tavrolin::vbtext
