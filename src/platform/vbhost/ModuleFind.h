#pragma once

#include "platform/vbhost/ModuleText.h"

#include <cstdint>
#include <string_view>

namespace tavrolin::vbhost {

// Searches the shown lines from the start position to the end position (both clamped to the
// module), line by line. On a hit the positions are set to the match and the result is true.
bool FindInModule(const ModuleText& module, std::u16string_view target, std::int32_t& startLine,
                  std::int32_t& startColumn, std::int32_t& endLine, std::int32_t& endColumn, bool wholeWord,
                  bool matchCase);

}  // namespace tavrolin::vbhost
