#pragma once

#include "lsp/TextDocument.h"
#include "platform/vbhost/FileCodeModule.h"

#include <nlohmann/json.hpp>

namespace tavrolin::lsp {

// The module's outline as DocumentSymbol[]: Subs and Functions, each property with its Get, Let
// and Set procedures as children, and the module-level variables, in the module's order.
nlohmann::json DocumentSymbols(vbhost::FileCodeModule& module, const TextDocument& document,
                               PositionEncoding encoding);

}  // namespace tavrolin::lsp
