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

private:
    using Step = std::vector<vbhost::ModuleChange>;
    // Puts back what each change of `step` did, the last first, recording into `into`.
    UndoPlace Revert(const Step& step, std::vector<Step>& into);

    vbhost::FileCodeModule& module_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::vector<Step>* recording_ = nullptr;  // while undoing or redoing: where its changes go
    bool open_ = false;                       // changes join the last undo step
};

}  // namespace tavrolin::workbench
