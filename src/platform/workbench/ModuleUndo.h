#pragma once

#include "platform/vbhost/FileCodeModule.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrolin::workbench {

// Where the caret goes after an undo or redo: the first place the step changed.
struct UndoPlace {
    std::int32_t line = 1;
    std::int32_t column = 1;
};

// The undo and redo steps of one module. Every change the module tells is recorded with what it
// took (ModuleChange::held, ::hidden), so that a step undone puts back exactly the lines, line
// ends and hidden lines it changed, and the module writes the same bytes as before it. Undoing and
// redoing go through the module's own operations, so its views hear of them as of any change.
class ModuleUndo {
public:
    explicit ModuleUndo(vbhost::FileCodeModule& module) : module_(module) {}

    // Called with every change the module tells. A reload forgets every step: what they hold
    // refers to the text read before.
    void Record(const vbhost::ModuleChange& change);
    // The next change recorded starts a new step; until then changes join the last one.
    void Cut() { open_ = false; }

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Take back the last step, or make the last undone one again; nothing when there is none.
    std::optional<UndoPlace> Undo();
    std::optional<UndoPlace> Redo();

    // The module's text now is its file's (read or just saved); the next change starts a step.
    void MarkSaved();
    // The text the file holds is not known to be one of the steps (changed before recording).
    void ForgetSaved() { saved_ = kUnknown; }
    // Undoing or redoing came back to the text marked saved.
    bool AtSaved() const { return saved_ == Top(); }

    // A view of the module records its changes itself, with its own rules for steps.
    void SetViewed(bool viewed) { viewed_ = viewed; }
    bool Viewed() const { return viewed_; }

private:
    struct Step {
        std::uint64_t id = 0;
        std::vector<vbhost::ModuleChange> changes;
    };
    static constexpr std::uint64_t kUnknown = UINT64_MAX;
    // The step whose text is the module's now: that of the last step done, 0 before any.
    std::uint64_t Top() const { return undo_.empty() ? 0 : undo_.back().id; }
    // Puts back what each change of `step` did, the last first, recording into `into`.
    UndoPlace Revert(const Step& step, std::vector<Step>& into);

    vbhost::FileCodeModule& module_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::vector<Step>* recording_ = nullptr;  // while undoing or redoing: where its changes go
    bool open_ = false;                       // changes join the last undo step
    bool viewed_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t saved_ = 0;                 // Top() when the text was the file's
};

}  // namespace tavrolin::workbench
