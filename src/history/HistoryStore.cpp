#include "history/HistoryStore.h"

#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/FileLock.h"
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
    // A file read only in part (or not a regular file) is never taken as read: the save reads
    // it again and writes only when that succeeds.
    stamp_ = FileStamp{.exists = true, .size = -1};
    ResumeOnError([&] { LoadInto(history_, file, stamp_); });
}

void HistoryStore::LoadInto(History& history, const std::filesystem::path& file, FileStamp& stamp) {
    if (!StampOf(file).exists) {
        stamp = FileStamp{};
        return;
    }
    FileStamp opened;
    {
        History::Appender appender(history);
        try {
            ForEachAnsiLine(file, [&appender](std::u16string&& line) {
                if (line.empty()) return;
                if (line.front() != u'"') {
                    // An unquoted name is the text before the first ";", as NextField reads
                    // it; it stays in the line as its key.
                    const std::size_t length = std::min(line.find(u';'), line.size());
                    if (length > 0) appender.AddKeyedByPrefix(std::move(line), length);
                    return;
                }
                const std::u16string key = HistoryRecordKey(line);
                if (!key.empty()) appender.Add(std::move(line), key);
            }, &opened);
        } catch (const VbError&) {
            appender.Finish();  // the lines read before a failed read count
            throw;
        }
        appender.Finish();
    }
    stamp = opened;
}

void HistoryStore::Save(const std::filesystem::path& file) {
    ResumeOnError([&] {
        const FileLock lock(file);
        const bool loadedHere = !file_.empty() && file == file_;
        if (loadedHere && StampOf(file) != stamp_) {
            History newer;
            FileStamp read;
            LoadInto(newer, file, read);  // fails, and nothing is saved, when unreadable
            for (const auto& [key, record] : changes_) {
                ResumeOnError([&] { newer.Remove(key); });
                if (record) ResumeOnError([&] { newer.Add(*record, key); });
            }
            history_ = std::move(newer);
            stamp_ = read;
        }
        const FileStamp saved = WriteAnsiLines(file, history_, loadedHere ? &stamp_ : nullptr);
        if (loadedHere) {
            stamp_ = saved;
            changes_.clear();
        }
    });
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

HistoryStore& ProgramHistory() {
    static HistoryStore store;
    return store;
}

bool HistoryDirty() { return ProgramHistory().Dirty(); }

void LoadHistory() {
    ResumeOnError([] { ProgramHistory().Load(HistoryFilePath()); });
}

void SaveHistory() {
    ResumeOnError([] {
        const std::filesystem::path file = HistoryFilePath();
        PrepareHistoryFolder(file);
        ProgramHistory().Save(file);
    });
}

void RememberProperty(const DialogInputs& inputs) { ProgramHistory().Remember(inputs); }

void RecallProperty(DialogInputs& inputs) { ProgramHistory().Recall(inputs); }

}  // namespace tavrolin
