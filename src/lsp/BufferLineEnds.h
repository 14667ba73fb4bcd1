#pragma once

#include <string>
#include <string_view>

namespace tavrolin::lsp {

// The line ends a buffer holds. An editor may keep a CR LF file with LF in its buffer and
// convert on save; edits in the buffer's own line ends keep that conversion right.
enum class BufferLineEnds {
    Lf,     // every line ends with LF alone
    CrLf,   // every line ends with CR LF
    Mixed,  // both, a lone CR, or no line end at all: the module's own CR LF
};

BufferLineEnds LineEndsOf(std::string_view bytes);

// Insert's text (which ends its new lines with CR LF) in the buffer's line ends.
std::string InBufferLineEnds(std::string text, BufferLineEnds ends);

}  // namespace tavrolin::lsp
