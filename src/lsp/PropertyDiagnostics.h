#pragma once

#include "lsp/Protocol.h"
#include "lsp/TextDocument.h"
#include "platform/vbhost/FileCodeModule.h"

#include <string>
#include <vector>

namespace tavrolin::lsp {

// The protocol's diagnostics for what VB6 refuses to compile among the module's property
// procedures, each over the procedure from its heading to its End line. `objectTypes`: the
// built-in object types and the project's classes.
std::vector<Diagnostic> PropertyDiagnostics(vbhost::FileCodeModule& module, const TextDocument& document,
                                            PositionEncoding encoding, const std::vector<std::u16string>& objectTypes);

}  // namespace tavrolin::lsp
