#pragma once

#include <cstddef>
#include <string_view>

namespace tavrolin::lsp {

// True when arrays and objects in the JSON text nest more than `limit` deep (brackets inside
// strings do not count). The text need not be well-formed.
bool NestsDeeperThan(std::string_view json, std::size_t limit);

}  // namespace tavrolin::lsp
