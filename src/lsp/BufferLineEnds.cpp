#include "lsp/BufferLineEnds.h"

#include "vbtext/LineEnds.h"

namespace tavrolin::lsp {

BufferLineEnds LineEndsOf(std::string_view bytes) {
    bool lf = false;
    bool crLf = false;
    for (std::size_t i = vbtext::FindLineBreak(bytes, 0); i != std::string_view::npos;) {
        const std::size_t length = vbtext::LineEndLengthAt(bytes, i);
        if (length == 2) crLf = true;
        else if (bytes[i] == '\n') lf = true;
        else return BufferLineEnds::Mixed;  // a lone CR
        if (lf && crLf) return BufferLineEnds::Mixed;
        i = vbtext::FindLineBreak(bytes, i + length);
    }
    if (lf) return BufferLineEnds::Lf;
    return crLf ? BufferLineEnds::CrLf : BufferLineEnds::Mixed;
}

std::string InBufferLineEnds(std::string text, BufferLineEnds ends) {
    if (ends != BufferLineEnds::Lf) return text;
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n') continue;
        text[to++] = text[from];
    }
    text.resize(to);
    return text;
}

}  // namespace tavrolin::lsp
