#pragma once

#include <filesystem>
#include <string>

namespace tavrolin {

// `path` as the wide-character API takes it: full, with backslashes, and with the \\?\ prefix
// when it is too long for the plain form.
std::wstring SystemPath(const std::filesystem::path& path);

}  // namespace tavrolin
