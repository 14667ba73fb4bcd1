#pragma once

#include "core/PropertyRequest.h"
#include "vbide/VBIDE.h"

#include <string>
#include <unordered_set>
#include <utility>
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

// The widest scope a property of a user-defined type may have in a module Insert writes into
// (an object module): a public procedure there takes only the public types of public classes,
// so Friend; Private for a type the module itself declares Private (`ownTypes`).
Scope UserTypePropertyScope(const std::u16string& dataType, const std::vector<UserTypeDeclaration>& ownTypes);

// Type names in the order first added, each once: names compare without regard to case.
class UserTypeList {
public:
    void Add(const std::u16string& name);
    const std::vector<std::u16string>& Names() const { return names_; }
    std::vector<std::u16string> Take() { return std::move(names_); }

private:
    std::vector<std::u16string> names_;
    std::unordered_set<std::u16string> folded_;
};

// The user-defined types a module may name: every type of `own` (may be null) and the public
// types of the project's other components (those not named as `own`), each once. A component
// the IDE fails to describe or read is skipped.
std::vector<std::u16string> VisibleUserTypes(vbide::VBComponents* components, vbide::VBComponent* own);

}  // namespace tavrolin
