#pragma once

#include "vbtext/Declarators.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// What a module's declarations section says of one module-level variable.
struct MemberVariableDeclarations {
    std::vector<vbtext::DeclaredVariable> Variables;  // each declaration of it (#If branches may hold several)
    bool Deftype = false;                     // the section has a DefInt, DefStr ... statement
};

// The declared type of the member variable when it is surely not `dataType`, else nothing. Type
// names compare without regard to case, and a qualified name by its last part too
// (ADODB.Recordset is Recordset); String * n is String. A variable declared without a type is a
// Variant unless the section has a Deftype statement, which may give it any type; one
// declaration of the same type is enough.
std::optional<std::u16string> OtherDeclaredType(const MemberVariableDeclarations& declarations,
                                                const std::u16string& dataType);

}  // namespace tavrolin
