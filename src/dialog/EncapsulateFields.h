#pragma once

#include "dialog/HeadlessDialog.h"
#include "vbide/VBIDE.h"
#include "vbtext/ModuleFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// One module-level variable to wrap in a property.
struct FieldChoice {
    vbtext::ModuleField Field;
    std::u16string Property;  // the property's name
    bool ReadOnly = false;
    std::int32_t Line = 0;  // the code line of its declaration, from 1
};

// The state kept in one private Type: its name and the variable of it.
struct StateType {
    std::u16string TypeName;
    std::u16string VariableName = u"this";
};

// The module-level variables of a module that a property may wrap, in order, with the proposed
// property name and kind: every variable but arrays, constants and those a property wraps
// already (a property of the proposed name, or a Property Get that reads the variable).
// `objectTypes` and `userTypes` as for HeadlessDialog. A failing IDE operation throws VbError.
std::vector<FieldChoice> OfferedFields(vbide::CodeModule& module, const std::vector<std::u16string>& objectTypes,
                                       const UserTypeSource& userTypes);

// The Type name proposed for a component's state: T and the component's name.
StateType ProposedStateType(vbide::VBComponent& component);

// Why a field cannot be wrapped, one line each (which field, why, and where); empty when every
// one can. Nothing is changed.
std::vector<std::u16string> EncapsulateProblems(vbide::VBComponent& component, const std::vector<FieldChoice>& fields,
                                                const std::optional<StateType>& state,
                                                const std::vector<std::u16string>& objectTypes,
                                                const UserTypeSource& userTypes);

// Wraps each field in its property through Insert, in order, each Insert at the caret the one
// before left, the first with the caret on the module's first line; with `state`, the fields
// first become members of one private Type declared where the first of them stood (but
// WithEvents and As New variables, which a Type cannot hold), and their uses in the procedures
// members of its variable. The problems EncapsulateProblems finds, when there are any, and
// nothing is changed; otherwise none. A failing IDE operation throws VbError, the module changed
// in part: callers work on a copy or drop it.
std::vector<std::u16string> EncapsulateFields(const std::shared_ptr<vbide::VBComponent>& component,
                                              const std::vector<FieldChoice>& fields,
                                              const std::optional<StateType>& state,
                                              const std::vector<std::u16string>& objectTypes,
                                              const UserTypeSource& userTypes);

}  // namespace tavrolin
