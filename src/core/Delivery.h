#pragma once

#include "base/Clipboard.h"
#include "core/PropertyRequest.h"
#include "core/Validation.h"
#include "vbide/VBIDE.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tavrolin {

// Clears the clipboard and sets it to ClipboardText of the three texts.
void CopyToClipboard(Clipboard& clipboard, const std::u16string& DeclarationText, const std::u16string& InitText,
                     const std::u16string& ProcedureText);

// Writes the three texts into the component's code module and sets the member's attributes.
void InsertIntoModule(const std::shared_ptr<vbide::VBComponent>& TargetComponent,
                      const std::u16string& DeclarationText, const std::u16string& InitText,
                      const std::u16string& ProcedureText, const std::u16string& Name,
                      const std::u16string& Description, bool DefaultMember);

// Insert as the dialog's Insert button does it, for a validated request: refused before anything
// changes as InsertRefusal says; otherwise generated and written into the component's module,
// leaving out the declaration of a member variable the module already declares.
std::optional<Refusal> InsertProperty(const std::shared_ptr<vbide::VBComponent>& TargetComponent,
                                      const PropertyRequest& request);

// Where the initialisation statement goes: into a new event procedure, before a line of the
// existing one (its End, or the line after a procedure cut off without its End), or nowhere,
// when its End shares a line with its heading or continues the line above it.
struct InitStatementPlace {
    enum class Kind { NewProcedure, BeforeLine, NoLineOfItsOwn };
    Kind kind = Kind::NewProcedure;
    std::int32_t line = 0;
};
InitStatementPlace PlaceOfInitStatement(vbide::CodeModule& module, const std::u16string& eventName);

// Why the statement cannot go into the component's event procedure, for NoLineOfItsOwn.
std::u16string NoLineOfItsOwnText(const std::u16string& componentName, const std::u16string& eventName);

// The component's Initialize event procedure, which receives the initialisation statement.
std::u16string InitEventName(std::int32_t componentType);

// The line at which the procedures are inserted, derived from the caret.
std::int32_t ProcedureInsertionLine(vbide::CodeModule& module);

}  // namespace tavrolin
