#include "platform/workbench/Bookmarks.h"

#include <vector>

namespace tavrolin::workbench {

bool Bookmarks::Toggle(std::int32_t line) {
    if (lines_.erase(line) > 0) return false;
    lines_.insert(line);
    return true;
}

std::optional<std::int32_t> Bookmarks::Next(std::int32_t line) const {
    if (lines_.empty()) return std::nullopt;
    const auto after = lines_.upper_bound(line);
    return after != lines_.end() ? *after : *lines_.begin();
}

std::optional<std::int32_t> Bookmarks::Previous(std::int32_t line) const {
    if (lines_.empty()) return std::nullopt;
    const auto at = lines_.lower_bound(line);
    return at != lines_.begin() ? *std::prev(at) : *lines_.rbegin();
}

bool Bookmarks::Follow(const vbhost::ModuleChange& change) {
    using Kind = vbhost::ModuleChange::Kind;
    if (change.kind == Kind::Reloaded) {
        const bool had = !lines_.empty();
        lines_.clear();
        return had;
    }
    if ((change.kind != Kind::Inserted && change.kind != Kind::Deleted) || change.count <= 0 || lines_.empty() ||
        *lines_.rbegin() < change.line)
        return false;
    const std::int32_t end = change.line + change.count;  // after the lines inserted or deleted
    std::set<std::int32_t> moved;
    for (const std::int32_t line : lines_) {
        if (line < change.line) moved.insert(line);
        else if (change.kind == Kind::Inserted) moved.insert(line + change.count);
        else if (line >= end) moved.insert(line - change.count);
    }
    lines_ = std::move(moved);
    return true;
}

}  // namespace tavrolin::workbench
