#pragma once

#include "lsp/Protocol.h"
#include "lsp/TextDocument.h"

#include <span>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

// The fewest whole-line TextEdits that turn the document, whose bytes in the module files' code
// page are `before` with the lines `beforeLines` (SplitKeepingLineEnds), into `after` (new text
// as UTF-8).
std::vector<TextEdit> TextEditsBetween(const TextDocument& document, std::string_view before,
                                       std::span<const std::string_view> beforeLines, std::string_view after,
                                       PositionEncoding encoding);

}  // namespace tavrolin::lsp
