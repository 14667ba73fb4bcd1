#pragma once

#include "vbide/VBIDE.h"
#include "base/Clipboard.h"

#include <cstdint>
#include <memory>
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

// The event procedure that receives the initialisation statement, by component type.
std::u16string InitEventName(std::int32_t componentType);

// The line at which the procedures are inserted, derived from the caret.
std::int32_t ProcedureInsertionLine(vbide::CodeModule& module);

}  // namespace tavrolin
