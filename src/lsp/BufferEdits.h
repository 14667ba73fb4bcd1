#pragma once

#include "lsp/TextDocument.h"

#include <nlohmann/json.hpp>

#include <span>
#include <string_view>

namespace tavrolin::lsp {

// The fewest whole-line TextEdits that turn the document, whose bytes in the module files' code
// page are `before` with the lines `beforeLines` (SplitKeepingLineEnds), into `after` (new text
// as UTF-8).
nlohmann::json TextEditsBetween(const TextDocument& document, std::string_view before,
                                std::span<const std::string_view> beforeLines, std::string_view after,
                                PositionEncoding encoding);

nlohmann::json ToJson(const Position& position);

}  // namespace tavrolin::lsp
