#pragma once

#include "platform/vbhost/FileCodeModule.h"

#include <cstdint>
#include <optional>
#include <set>

namespace tavrolin::workbench {

// The bookmarked lines of a module (from 1). Each follows its line as lines are inserted or
// deleted above it, and goes with its line when that is deleted; a reload drops them all.
class Bookmarks {
public:
    // Marks the line, or unmarks it when marked; true when it is marked now.
    bool Toggle(std::int32_t line);
    void Clear() { lines_.clear(); }
    bool Has(std::int32_t line) const { return lines_.count(line) > 0; }
    const std::set<std::int32_t>& Lines() const { return lines_; }

    // The first mark after `line`, or before it, going round the module; null when none.
    std::optional<std::int32_t> Next(std::int32_t line) const;
    std::optional<std::int32_t> Previous(std::int32_t line) const;

    // Keeps the marks on their lines through a change of the module; true when any moved or went.
    bool Follow(const vbhost::ModuleChange& change);

private:
    std::set<std::int32_t> lines_;
};

}  // namespace tavrolin::workbench
