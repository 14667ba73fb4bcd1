#include "history/HistoryStore.h"

#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "history/HistoryFile.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramFile.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tavrolin {

namespace {

// Runs one step of an operation that resumes after a raised error.
template <typename Step>
void ResumeOnError(Step&& step) {
    try {
        step();
    } catch (const VbError&) {
    }
}

}  // namespace

void HistoryStore::Load(const std::filesystem::path& file) {
    file_ = file;
    // A file that is not read whole is never taken as read: the save reads it again and writes
    // only when that succeeds.
    stamp_ = FileStamp{.exists = true, .size = -1};
    try {
        LoadInto(history_, file, stamp_);
    } catch (const VbError& error) {
        loadFailure_ = error;
    }
}

void HistoryStore::LoadInto(History& history, const std::filesystem::path& file, FileStamp& stamp) const {
    FileBytes bytes;
    FileStamp opened;
    try {
        bytes = ReadFileBytes(file, reading_, &opened);
    } catch (const VbError& error) {
        if (error.Number() != vberr::FileNotFound && error.Number() != vberr::PathNotFound) throw;
        stamp = FileStamp{};
        return;
    }
    AppendHistoryFile(history, std::move(bytes), file);
    stamp = opened;
}

void HistoryStore::Save(const std::filesystem::path& file) {
    ResumeOnError([&] { SaveOrRaise(file); });
}

void HistoryStore::SaveOrRaise(const std::filesystem::path& file) {
    const FileLock lock(file, LockMissing::Create);
    const bool loadedHere = !file_.empty() && file == file_;
    if (loadedHere && StampOf(file) != stamp_) {
        History newer;
        FileStamp read;
        try {
            LoadInto(newer, file, read);
        } catch (const VbError& error) {
            throw VbError(error.Number(), u"Remembered properties were not saved, so as not to replace a history "
                                          u"that could not be read: " + error.Description());
        }
        for (const auto& change : changes_) {
            const auto& key = change.first;  // named, not bound: lambdas capture it
            ResumeOnError([&] { newer.Remove(key); });
            if (change.second) ResumeOnError([&] { newer.Add(*change.second, key); });
        }
        history_ = std::move(newer);
        stamp_ = read;
    }
    const FileStamp saved = WriteHistoryFile(history_, file, loadedHere ? &stamp_ : nullptr);
    if (loadedHere) {
        stamp_ = saved;
        changes_.clear();
    }
}

void HistoryStore::Remember(const DialogInputs& inputs) {
    ResumeOnError([&] {
        const std::u16string key = inputs.NameText();
        ResumeOnError([&] { history_.Remove(key); });
        std::optional<std::u16string> record;
        ResumeOnError([&] {
            record = BuildHistoryRecord(inputs.CurrentRequest());
            history_.Add(*record, key);
        });
        changes_.emplace_back(key, std::move(record));
    });
    dirty_ = true;
}

void HistoryStore::Recall(DialogInputs& inputs) const {
    std::u16string name;
    HistoryFields fields;
    try {
        name = inputs.NameText();
        fields = ReadHistoryRecord(history_.ItemOf(name));
    } catch (const VbError&) {
        return;
    }
    ResumeOnError([&] { inputs.SetArguments(fields.Arguments); });
    ResumeOnError([&] { inputs.SetMemberVariable(fields.MemberVariable); });
    ResumeOnError([&] {
        if (inputs.MemberVariable().empty()) inputs.SetMemberVariable(u"m_" + name);
    });
    ResumeOnError([&] { inputs.SetInitValue(fields.InitValue); });
    ResumeOnError([&] { inputs.SetDataType(fields.DataType); });
    if (const auto state = ParseWholeNumber(fields.ObjectState))
        ResumeOnError([&] { inputs.SetObjectState(*state); });
    if (const auto kind = ParseWholeNumber(fields.Kind)) ResumeOnError([&] { inputs.SelectKind(*kind); });
    if (const auto scope = ParseWholeNumber(fields.Scope)) ResumeOnError([&] { inputs.SelectScope(*scope); });
    ResumeOnError([&] { inputs.SetDescription(fields.Description); });
}

void LoadHistory(HistoryStore& store) {
    ResumeOnError([&] { store.Load(HistoryFilePath()); });
}

void SaveHistory(HistoryStore& store) {
    ResumeOnError([&] { SaveHistoryOrRaise(store); });
}

void SaveHistoryOrRaise(HistoryStore& store) {
    const std::filesystem::path file = HistoryFilePath();
    PrepareHistoryFolder(file);
    store.SaveOrRaise(file);
}

void RememberProperty(HistoryStore& store, const DialogInputs& inputs) { store.Remember(inputs); }

void RecallProperty(const HistoryStore& store, DialogInputs& inputs) { store.Recall(inputs); }

}  // namespace tavrolin
