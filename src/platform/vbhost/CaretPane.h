#pragma once

#include "vbide/VBIDE.h"

#include <cstdint>

namespace tavrolin::vbhost {

// The code window's caret. Like an editor's caret it stays on its text: lines inserted above it
// move it down.
class CaretPane : public vbide::CodePane {
public:
    void GetSelection(std::int32_t& StartLine, std::int32_t& StartColumn, std::int32_t& EndLine,
                      std::int32_t& EndColumn) override;
    void SetSelection(std::int32_t StartLine, std::int32_t StartColumn, std::int32_t EndLine,
                      std::int32_t EndColumn) override;

    // `count` lines were inserted before `line`.
    void LinesInserted(std::int32_t line, std::int32_t count);

private:
    std::int32_t startLine_ = 1;
    std::int32_t startColumn_ = 1;
    std::int32_t endLine_ = 1;
    std::int32_t endColumn_ = 1;
};

}  // namespace tavrolin::vbhost
