#pragma once

#include "vbide/VBIDE.h"

#include <string>
#include <vector>

namespace tavrolin {

// A user-defined type declared by a Type statement (Type ... End Type).
struct UserTypeDeclaration {
    std::u16string Name;
    bool Private = false;  // declared Private: seen only in its own module

    bool operator==(const UserTypeDeclaration&) const = default;
};

// The Type statements of declaration lines separated by CR LF, in order: [Public|Private] Type
// NAME, a continued line joined to the next.
std::vector<UserTypeDeclaration> UserTypeDeclarations(const std::u16string& declarationLines);

// The types of the module's declarations section. A failing IDE operation throws VbError.
std::vector<UserTypeDeclaration> DeclaredUserTypes(vbide::CodeModule& module);

// The types other modules of the project see: those a standard or class module declares without
// Private (a class that may hold them is public). Nothing for any other kind of component.
std::vector<std::u16string> PublicUserTypes(vbide::VBComponent& component);

// Adds the name unless the list holds it already (without regard to case).
void AddUserType(std::vector<std::u16string>& types, const std::u16string& name);

// The user-defined types a module may name: every type of `own` (may be null) and the public
// types of the project's other components (those not named as `own`), each once. A component
// the IDE fails to describe or read is skipped.
std::vector<std::u16string> VisibleUserTypes(vbide::VBComponents* components, vbide::VBComponent* own);

}  // namespace tavrolin
