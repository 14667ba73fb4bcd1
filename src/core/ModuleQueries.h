#pragma once

#include "vbide/VBIDE.h"
#include "core/MemberVariableType.h"

#include <string>

namespace tavrolin {

// The module has a procedure of that name (compared as the IDE compares names) and kind.
bool HasProcedure(vbide::CodeModule& module, const std::u16string& name, vbide::vbext_ProcKind kind);

// The module declares a variable of that name at module level. A member variable that is
// already declared is used as it is: no second declaration is written for it.
bool IsModuleVariableDeclared(vbide::CodeModule& module, const std::u16string& name);

// The declarations of the module-level variable `name` (compared without regard to case) in the
// module's declarations section, outside Type and Enum blocks, read from the module's lines.
MemberVariableDeclarations DeclarationsOfMemberVariable(vbide::CodeModule& module, const std::u16string& name);

}  // namespace tavrolin
