#include "platform/workbench/ModuleUndo.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <string_view>

namespace tavrolin::workbench {

namespace {

using Kind = vbhost::ModuleChange::Kind;

// The first column (from 1) at which two texts of a line differ.
std::int32_t FirstDifference(std::string_view a, std::string_view b) {
    const auto [at, other] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::int32_t>(at - a.begin()) + 1;
}

}  // namespace

void ModuleUndo::Record(const vbhost::ModuleChange& change) {
    if (change.kind == Kind::Reloaded) {
        undo_.clear();
        redo_.clear();
        open_ = false;
        saved_ = 0;
        return;
    }
    Step* step = nullptr;
    if (recording_) {
        step = &recording_->back();
    } else {
        redo_.clear();
        if (!open_ || undo_.empty()) undo_.push_back({nextId_++, {}});
        open_ = true;
        step = &undo_.back();
    }
    // A line changed again: what it held before the first change is what undoing puts back.
    std::vector<vbhost::ModuleChange>& changes = step->changes;
    if (change.kind == Kind::Replaced && !changes.empty() && changes.back().kind == Kind::Replaced &&
        changes.back().line == change.line)
        return;
    changes.push_back(change);
}

std::optional<UndoPlace> ModuleUndo::Undo() {
    if (undo_.empty()) return std::nullopt;
    const Step step = std::move(undo_.back());
    undo_.pop_back();
    open_ = false;
    return Revert(step, redo_);
}

std::optional<UndoPlace> ModuleUndo::Redo() {
    if (redo_.empty()) return std::nullopt;
    const Step step = std::move(redo_.back());
    redo_.pop_back();
    open_ = false;
    return Revert(step, undo_);
}

void ModuleUndo::MarkSaved() {
    saved_ = Top();
    open_ = false;
}

// A step undone and redone keeps its id: its text is the same each time it is the top.
UndoPlace ModuleUndo::Revert(const Step& step, std::vector<Step>& into) {
    into.push_back({step.id, {}});
    const QScopedValueRollback<std::vector<Step>*> recording(recording_, &into);
    UndoPlace place;
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        place = {change->line, 1};
        switch (change->kind) {
        case Kind::Inserted: module_.DeleteLines(change->line, change->count); break;
        case Kind::Deleted: module_.RestoreLines(change->line, change->held); break;
        case Kind::Replaced: {
            const vbhost::ModuleText& text = module_.Text();
            place.column = FirstDifference(text.LineText(static_cast<std::size_t>(change->line - 1)),
                                           text.Text(change->held.front().line.text));
            module_.RestoreLine(change->line, change->held.front());
            break;
        }
        case Kind::Attribute: module_.RestoreHiddenLines(change->hidden); break;
        case Kind::Reloaded: break;
        }
    }
    return place;
}

}  // namespace tavrolin::workbench
