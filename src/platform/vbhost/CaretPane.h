#pragma once

#include "vbide/VBIDE.h"

#include <cstdint>
#include <functional>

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
    // `count` lines from `line` on were removed: a caret on them goes to the line after them.
    void LinesDeleted(std::int32_t line, std::int32_t count);

    // Called after every SetSelection (the code window shows the caret where it was put).
    void SetMoveListener(std::function<void()> listener) { moved_ = std::move(listener); }

private:
    std::int32_t startLine_ = 1;
    std::int32_t startColumn_ = 1;
    std::int32_t endLine_ = 1;
    std::int32_t endColumn_ = 1;
    std::function<void()> moved_;
};

}  // namespace tavrolin::vbhost
