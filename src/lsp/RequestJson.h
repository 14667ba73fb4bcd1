#pragma once

#include "core/PropertyRequest.h"
#include "dialog/HeadlessDialog.h"

#include <nlohmann/json.hpp>

namespace tavrolin::lsp {

// A request as the fields EnterDialogFields takes (a code action's data): every field, kind,
// scope and object state as numbers.
nlohmann::json RequestToJson(const PropertyRequest& request);

// The dialog's fields given by an editor extension (name, arguments, memberVariable, initValue,
// dataType, objectState, kind, scope, description, defaultMember), entered in the dialog's order
// into `inputs`, so that a field left out keeps the dialog's proposal. `kind` and `scope` take
// 0-3 or the words of `generate`; a line break in the description becomes CR LF.
// Throws VbError for a value a control refuses, nlohmann::json::exception for a wrong type.
void EnterDialogFields(const nlohmann::json& fields, HeadlessDialog& inputs);

// Whether the fields of a code action's data say the member variable is the module's own (an
// Encapsulate): the dialog has no input for it.
bool MemberDeclaredIn(const nlohmann::json& fields);

}  // namespace tavrolin::lsp
