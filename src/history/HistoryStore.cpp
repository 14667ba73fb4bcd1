#include "history/HistoryStore.h"

#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "history/HistoryFile.h"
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
    try {
        std::string bytes;
        try {
            bytes = ReadFileBytes(file);
        } catch (const VbError& error) {
            if (error.Number() == vberr::FileNotFound || error.Number() == vberr::PathNotFound) return;
            throw;
        }
        AppendHistoryText(history_, std::move(bytes));
    } catch (const VbError& error) {
        loadFailure_ = error;
    }
}

void HistoryStore::Save(const std::filesystem::path& file) const {
    ResumeOnError([&] { SaveOrRaise(file); });
}

void HistoryStore::SaveOrRaise(const std::filesystem::path& file) const {
    if (loadFailure_)
        throw VbError(loadFailure_->Number(), u"Remembered properties were not saved, so as not to replace a history "
                                              u"that could not be read: " + loadFailure_->Description());
    WriteHistoryFile(history_, file);
}

void HistoryStore::Remember(const DialogInputs& inputs) {
    ResumeOnError([&] {
        const std::u16string key = inputs.NameText();
        ResumeOnError([&] { history_.Remove(key); });
        ResumeOnError([&] { history_.Add(BuildHistoryRecord(inputs.CurrentRequest()), key); });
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
