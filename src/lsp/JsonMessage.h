#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tavrolin::lsp {

// Parses a message's JSON text, consuming it (`text` is left empty), so that the text of a long
// string (a document of hundreds of megabytes) is never held more than once beside the message:
// each long string value is decoded on its own, piece by piece, and moved into the result.
// Throws nlohmann::json::parse_error for text json::parse refuses.
nlohmann::json ParseMessage(std::string& text);

}  // namespace tavrolin::lsp
