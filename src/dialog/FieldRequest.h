#pragma once

#include "core/PropertyRequest.h"
#include "core/UserTypes.h"
#include "dialog/HeadlessDialog.h"
#include "vbtext/Declarators.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// The property name for a member variable: without a leading m_ (or m before a capital letter).
std::u16string PropertyNameOf(const std::u16string& variable);

// The request that wraps a declared variable in property `name` with the dialog's defaults:
// read-only for an object (As New and WithEvents are objects), else read-write; a property of a
// user-defined type has the scope UserTypePropertyScope gives it, the module's own types read
// into `ownTypes` when first needed. `memberVariable` is what the property reads and writes
// (the variable, or a member of the state it was moved into). Not validated.
PropertyRequest FieldRequest(const vbtext::DeclaredVariable& variable, const std::u16string& name,
                             const std::u16string& memberVariable, const std::vector<std::u16string>& objectTypes,
                             const UserTypeSource& userTypes,
                             const std::function<std::vector<UserTypeDeclaration>()>& ownTypes,
                             std::optional<bool> readOnly = std::nullopt);

}  // namespace tavrolin
