#include "platform/vbhost/CaretPane.h"

namespace tavrolin::vbhost {

void CaretPane::GetSelection(std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
                             std::int32_t& EndColumn) {
    StartLine = startLine_;
    StartColumn = startColumn_;
    EndLine = endLine_;
    EndColumn = endColumn_;
}

void CaretPane::SetSelection(std::int32_t StartLine, std::int32_t StartColumn, std::int32_t EndLine,
                             std::int32_t EndColumn) {
    startLine_ = StartLine;
    startColumn_ = StartColumn;
    endLine_ = EndLine;
    endColumn_ = EndColumn;
}

void CaretPane::LinesInserted(std::int32_t line, std::int32_t count) {
    if (startLine_ >= line) startLine_ += count;
    if (endLine_ >= line) endLine_ += count;
}

}  // namespace tavrolin::vbhost
