#pragma once

#include "core/PropertyRequest.h"
#include "dialog/HeadlessDialog.h"

#include <nlohmann/json.hpp>

namespace tavrolin::lsp {

// A request carried as it is (in a code action's data): every field, no rule applied.
nlohmann::json RequestToJson(const PropertyRequest& request);
// Throws nlohmann::json::exception for a field of the wrong type.
PropertyRequest RequestFromJson(const nlohmann::json& json);

// The dialog's fields given by an editor extension (name, arguments, memberVariable, initValue,
// dataType, objectState, kind, scope, description, defaultMember), entered in the dialog's order
// into `inputs`, so that a field left out keeps the dialog's proposal. `kind` and `scope` take
// 0-3 or the words of `generate`; a line break in the description becomes CR LF.
// Throws VbError for a value a control refuses, nlohmann::json::exception for a wrong type.
void EnterDialogFields(const nlohmann::json& fields, HeadlessDialog& inputs);

}  // namespace tavrolin::lsp
