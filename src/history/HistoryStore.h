#pragma once

#include "base/VbError.h"
#include "history/DialogInputs.h"
#include "history/History.h"

#include <filesystem>
#include <optional>

namespace tavrolin {

// The remembered properties with their dirty flag, and the file they are kept in. Every
// operation resumes after a failing step and reports nothing.
class HistoryStore {
public:
    History& Records() noexcept { return history_; }
    const History& Records() const noexcept { return history_; }
    // Set by every Remember, never cleared.
    bool Dirty() const noexcept { return dirty_; }

    // Appends the file's records; empty lines, lines without a name and lines whose name is
    // already present are dropped. A missing file adds nothing. A file that exists but cannot be
    // read completely adds nothing either, and no later save replaces a file then: it would lose
    // the records that were not read.
    void Load(const std::filesystem::path& file);
    // The failure of such a load; nothing when every load so far read its file or found none.
    const std::optional<VbError>& LoadFailure() const noexcept { return loadFailure_; }

    // Replaces the file with one line per record; a failure leaves the old file whole. Does
    // nothing after a failed load.
    void Save(const std::filesystem::path& file) const;
    // The same, raising VbError naming the file and the reason when nothing was saved.
    void SaveOrRaise(const std::filesystem::path& file) const;

    // Stores the dialog's current request under its name, last in order, replacing a record of
    // the same name.
    void Remember(const DialogInputs& inputs);

    // Fills the dialog's inputs from the record named in its name box, each through its setter;
    // a name without a record changes nothing.
    void Recall(DialogInputs& inputs) const;

private:
    History history_;
    bool dirty_ = false;
    std::optional<VbError> loadFailure_;
};

// The program's one history, created empty on first use, and its file (HistoryFilePath).
HistoryStore& ProgramHistory();
bool HistoryDirty();
void LoadHistory();
void SaveHistory();
void RememberProperty(const DialogInputs& inputs);
void RecallProperty(DialogInputs& inputs);

}  // namespace tavrolin
