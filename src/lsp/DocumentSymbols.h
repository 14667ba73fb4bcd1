#pragma once

#include "lsp/Protocol.h"
#include "lsp/TextDocument.h"
#include "platform/vbhost/FileCodeModule.h"

#include <vector>

namespace tavrolin::lsp {

// The module's outline: Subs and Functions, each property with its Get, Let
// and Set procedures as children, and the module-level variables, in the module's order.
std::vector<DocumentSymbol> DocumentSymbols(vbhost::FileCodeModule& module, const TextDocument& document,
                                            PositionEncoding encoding);

}  // namespace tavrolin::lsp
