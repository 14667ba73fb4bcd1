#pragma once

#include "base/VbError.h"
#include "history/DialogInputs.h"
#include "history/History.h"
#include "platform/os/FileStamp.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin {

// The remembered properties with their dirty flag, and the file they are kept in. Every
// operation resumes after a failing step and reports nothing.
class HistoryStore {
public:
    // `reading`: how the history file is read (see FileReading).
    explicit HistoryStore(FileReading reading = FileReading::Copy) noexcept : reading_(reading) {}

    History& Records() noexcept { return history_; }
    const History& Records() const noexcept { return history_; }
    // Set by every Remember, never cleared.
    bool Dirty() const noexcept { return dirty_; }

    // Appends the file's records; empty and blank lines, lines without a name and lines whose
    // name is already present are dropped. A missing file adds nothing. A file that exists but
    // cannot be read completely (anything but a regular file, a FIFO or a device, counts as
    // unreadable) or does not read as a history (see AppendHistoryFile) adds nothing either, and
    // is never taken as read: a save reads it again and writes only when that succeeds, so the
    // records that were not read are not lost.
    void Load(const std::filesystem::path& file);
    // The failure of such a load; nothing when every load so far read its file or found none.
    const std::optional<VbError>& LoadFailure() const noexcept { return loadFailure_; }

    // Replaces the file with one line per record; a failure leaves the old file whole. Only a
    // regular file is replaced. Holds the file's lock from its check to the rename: when the
    // file loaded has been changed since (by another Tavrolin, or a user), it is read again and
    // this store's own Remembers since the load are applied onto it, so nobody's records are
    // lost; the records then are the merged ones.
    void Save(const std::filesystem::path& file);
    // The same, raising VbError naming the file and the reason when nothing was saved.
    void SaveOrRaise(const std::filesystem::path& file);

    // Stores the dialog's current request under its name, last in order, replacing a record of
    // the same name.
    void Remember(const DialogInputs& inputs);

    // Fills the dialog's inputs from the record named in its name box, each through its setter;
    // a name without a record changes nothing.
    void Recall(DialogInputs& inputs) const;

private:
    // Appends the file's records, all or none; `stamp` becomes the file's as read (a missing
    // file's when there is none).
    void LoadInto(History& history, const std::filesystem::path& file, FileStamp& stamp) const;

    History history_;
    bool dirty_ = false;
    // The file the records came from, as it was when read or last saved, and what Remember
    // has changed since: each name with its new record (nothing when building it failed).
    std::filesystem::path file_;
    FileStamp stamp_;
    std::vector<std::pair<std::u16string, std::optional<std::u16string>>> changes_;
    std::optional<VbError> loadFailure_;
    FileReading reading_;
};

// The program's history in its file (HistoryFilePath): loaded at start-up, saved when a property
// was remembered; failures are not reported.
void LoadHistory(HistoryStore& store);
void SaveHistory(HistoryStore& store);
// The same save, raising VbError naming the file and the reason when nothing was saved.
void SaveHistoryOrRaise(HistoryStore& store);
void RememberProperty(HistoryStore& store, const DialogInputs& inputs);
void RecallProperty(const HistoryStore& store, DialogInputs& inputs);

}  // namespace tavrolin
