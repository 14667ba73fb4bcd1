#include "history/HistoryFile.h"

#include "base/AnsiCodePage.h"
#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"
#include "vbtext/LineScanner.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tavrolin {

namespace {

// Room for the records a session adds, so that the first of them does not move all the others.
constexpr std::size_t kRoomToGrow = 64;
// The bytes whose lines foretell how many the whole text has.
constexpr std::size_t kSampleBytes = std::size_t{1} << 16;

// How many lines that are not empty `text` has, as its first ones suggest: records are alike in
// length. Exact for a short text; a long one may have more (the room grows then) or fewer.
std::size_t ExpectedLines(std::string_view text) {
    const std::string_view sample = text.substr(0, kSampleBytes);
    std::size_t lines = 0;
    vbtext::ForEachNonEmptyLine(sample, ';', [&lines](std::string_view, std::size_t) { ++lines; });
    if (sample.size() == text.size()) return lines;
    const std::size_t rest = (text.size() - sample.size()) / sample.size() * lines +
                             (text.size() - sample.size()) % sample.size() * lines / sample.size();
    return lines + rest + rest / 16;
}

// The line number of `line`, a view into `text`: CR LF, a lone CR and a lone LF each end one.
std::size_t LineNumberOf(std::string_view text, std::string_view line) {
    const std::string_view before = text.substr(0, static_cast<std::size_t>(line.data() - text.data()));
    return 1 + vbtext::CountLineEnds(before);
}

[[noreturn]] void ThrowNotAHistory(const std::filesystem::path& file, const std::string& why) {
    throw VbError(vberr::InvalidFileFormat,
                  FromUtf8("Cannot read \"" + PathToUtf8(file) + "\" as a history of remembered properties: " + why));
}

// Checks, line by line, that the bytes of `file` begin each line with a name (see
// AppendHistoryFile); the records are checked once they are kept.
class HistoryFileCheck {
public:
    HistoryFileCheck(const std::filesystem::path& file, std::string_view text) : file_(file), text_(text) {}

    // A line whose name, unquoted or read from its quotes, is `name`.
    void Line(std::string_view line, std::string_view name) {
        anyLine_ = true;
        if (!name.empty() && !IsValidName(name, false, false)) ThrowBadLine(line);
    }
    void Line(std::string_view line, const std::u16string& name) {
        anyLine_ = true;
        if (!name.empty() && !IsValidName(name, false, false)) ThrowBadLine(line);
    }

    // After the records of the file were kept, from position `first` of `history` on: one of
    // them at least has all its fields, unless the file had no line; otherwise they are removed.
    void Finish(History& history, std::int32_t first) const {
        for (std::int32_t position = first; position <= history.Count(); ++position)
            if (HasEveryField(history.ItemAt(position))) return;
        if (!anyLine_) return;
        while (history.Count() >= first) history.Remove(history.Count());
        ThrowNotAHistory(file_, "no line holds the nine fields of a remembered property");
    }

private:
    [[noreturn]] void ThrowBadLine(std::string_view line) const {
        ThrowNotAHistory(file_, "line " + std::to_string(LineNumberOf(text_, line)) +
                                    " does not begin with a property name");
    }

    const std::filesystem::path& file_;
    std::string_view text_;
    bool anyLine_ = false;
};

void Append(History& history, FileBytes bytes, const std::filesystem::path* file) {
    const std::int32_t first = history.Count() + 1;
    std::optional<HistoryFileCheck> check;
    {
        History::Appender appender(history);
        const std::string_view text = WithoutByteOrderMark(appender.Attach(std::move(bytes)));
        if (file) check.emplace(*file, text);
        appender.Reserve(ExpectedLines(text) + kRoomToGrow);
        // An unquoted name is the text before the first ";", as NextField reads it.
        const auto take = [&](std::string_view line, std::size_t nameLength) {
            if (line.size() > std::numeric_limits<std::uint32_t>::max())
                throw VbError(vberr::PathFileAccessError, u"A line of the history file is too long");
            const bool blank = (line.front() == ' ' || line.front() == '\t') &&
                               line.find_first_not_of(" \t") == std::string_view::npos;
            if (blank) return;  // taken for an empty line
            if (line.front() != '"') {
                const std::string_view name = line.substr(0, std::min(nameLength, line.size()));
                if (check) check->Line(line, name);
                if (!name.empty()) appender.AddLine(line, name.size());
                return;
            }
            std::u16string key = HistoryRecordKey(DecodeAnsi(line));
            if (check) check->Line(line, key);
            if (!key.empty()) appender.AddLine(line, std::move(key));
        };
        try {
            vbtext::ForEachNonEmptyLine(text, ';', take);
        } catch (const VbError&) {
            // A file cut short reads as zeros: that is the error then.
            if (file) RequireHistoryTextIntact(history, *file);
            throw;
        }
        appender.Finish();
    }
    if (!file) return;
    RequireHistoryTextIntact(history, *file);
    check->Finish(history, first);
}

}  // namespace

void AppendHistoryText(History& history, FileBytes bytes) { Append(history, std::move(bytes), nullptr); }

void AppendHistoryFile(History& history, FileBytes bytes, const std::filesystem::path& file) {
    Append(history, std::move(bytes), &file);
}

void RequireHistoryTextIntact(const History& history, const std::filesystem::path& file) {
    if (!history.TextIntact())
        throw VbError(vberr::FileChangedOnDisk, FromUtf8("The history file \"" + PathToUtf8(file) +
                                                         "\" was cut short by another program while it was read"));
}

FileStamp WriteHistoryFile(const History& history, const std::filesystem::path& file, const FileStamp* expected) {
    // Short pieces are gathered into blocks; long runs of file bytes go out as they are.
    constexpr std::size_t kBlock = 1 << 16;
    AtomicFileWriter writer(file);
    if (expected) writer.RequireUnchanged(*expected);
    if (const FileBytes* source = history.SourceBytes()) writer.CopyRunsFrom(*source);
    std::string block;
    block.reserve(kBlock);
    bool started = false;
    const auto write = [&](std::string_view bytes) {
        if (bytes.empty()) return;
        // A first record whose name begins with the bytes of a byte order mark would lose them
        // when read back; an empty line first keeps them (empty lines are skipped).
        if (!started && WithoutByteOrderMark(bytes).size() != bytes.size()) writer.Write("\r\n");
        started = true;
        writer.Write(bytes);
    };
    history.WriteLines([&](std::string_view piece) {
        if (block.size() + piece.size() <= kBlock) {
            block += piece;
            return;
        }
        write(block);
        block.clear();
        if (piece.size() >= kBlock) write(piece);
        else block += piece;
    });
    write(block);
    return writer.Commit();
}

}  // namespace tavrolin
