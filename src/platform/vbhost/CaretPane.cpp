/*
 * Holds a selection as two line and column pairs, stored unchecked, and shifts each end by itself
 * when lines of the module come or go.
 */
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
    // Runs after all four values are stored, so the listener can read the new selection.
    if (moved_) moved_();
}

void CaretPane::LinesInserted(std::int32_t line, std::int32_t count) {
    if (startLine_ >= line) startLine_ += count;
    if (endLine_ >= line) endLine_ += count;
}

void CaretPane::LinesDeleted(std::int32_t line, std::int32_t count) {
    const auto shift = [&](std::int32_t& at, std::int32_t& column) {
        if (at >= line + count) {
            at -= count;
        } else if (at >= line) {
            at = line;
            column = 1;
        }
    };
    shift(startLine_, startColumn_);
    shift(endLine_, endColumn_);
}

}  // namespace tavrolin::vbhost
