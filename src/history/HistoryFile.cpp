#include "history/HistoryFile.h"

#include "base/AnsiCodePage.h"
#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"
#include "platform/os/NonEmptyLines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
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
    ForEachNonEmptyLine(sample, ';', [&lines](std::string_view, std::size_t) { ++lines; });
    if (sample.size() == text.size()) return lines;
    const std::size_t rest = (text.size() - sample.size()) / sample.size() * lines +
                             (text.size() - sample.size()) % sample.size() * lines / sample.size();
    return lines + rest + rest / 16;
}

}  // namespace

void AppendHistoryText(History& history, FileBytes bytes) {
    History::Appender appender(history);
    const std::string_view text = WithoutByteOrderMark(appender.Attach(std::move(bytes)));
    appender.Reserve(ExpectedLines(text) + kRoomToGrow);
    // An unquoted name is the text before the first ";", as NextField reads it.
    ForEachNonEmptyLine(text, ';', [&appender](std::string_view line, std::size_t nameLength) {
        if (line.size() > std::numeric_limits<std::uint32_t>::max())
            throw VbError(vberr::PathFileAccessError, u"A line of the history file is too long");
        if (line.front() != '"') {
            if (nameLength != 0) appender.AddLine(line, std::min(nameLength, line.size()));
            return;
        }
        std::u16string key = HistoryRecordKey(DecodeAnsi(line));
        if (!key.empty()) appender.AddLine(line, std::move(key));
    });
    appender.Finish();
    RequireHistoryTextIntact(history);
}

void RequireHistoryTextIntact(const History& history) {
    if (!history.TextIntact())
        throw VbError(vberr::FileChangedOnDisk, u"The history file was cut short by another program while it was read");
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
