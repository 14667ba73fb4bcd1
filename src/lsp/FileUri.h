#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tavrolin::lsp {

// The local path of a file: URI (percent escapes decoded); nothing for another scheme or a
// malformed escape.
std::optional<std::filesystem::path> PathOfFileUri(std::string_view uri);

}  // namespace tavrolin::lsp
