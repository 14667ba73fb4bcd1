#pragma once

#include <string_view>
#include <vector>

namespace tavrolin::vbhost {

// The lines of a text handed to the code module: CR LF, a lone CR and a lone LF each end a line;
// a final line end adds no empty line. An empty text is one empty line.
std::vector<std::u16string_view> SplitCodeLines(std::u16string_view text);

}  // namespace tavrolin::vbhost
