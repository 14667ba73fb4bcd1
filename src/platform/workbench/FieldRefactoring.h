#pragma once

#include "platform/vbhost/FileComponent.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::workbench {

// One field the Encapsulate Fields window lists.
struct FieldRow {
    std::u16string Field;     // the module-level variable
    std::u16string Property;  // the property's name, as the user may change it
    bool ReadOnly = false;
    bool Checked = true;
};

// Where the state goes with "Keep the state in a private Type".
struct StateNames {
    std::u16string TypeName;
    std::u16string VariableName;
};

// What the window needs of Encapsulate; the program gives it the generator's (the workbench
// itself generates nothing).
class FieldRefactoring {
public:
    virtual ~FieldRefactoring() = default;
    // The fields no property wraps yet, with the proposed names and kinds.
    virtual std::vector<FieldRow> Offered(vbhost::FileComponent& component) = 0;
    virtual StateNames ProposedState(vbhost::FileComponent& component) = 0;
    // Why the checked rows cannot be wrapped as they stand, one line each; none when they can.
    virtual std::vector<std::u16string> Problems(vbhost::FileComponent& component, const std::vector<FieldRow>& rows,
                                                 const std::optional<StateNames>& state) = 0;
    // Wraps the checked rows; the problems, with nothing changed, when there are any.
    virtual std::vector<std::u16string> Apply(const std::shared_ptr<vbhost::FileComponent>& component,
                                              const std::vector<FieldRow>& rows,
                                              const std::optional<StateNames>& state) = 0;
};

}  // namespace tavrolin::workbench
