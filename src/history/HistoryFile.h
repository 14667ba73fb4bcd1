#pragma once

#include "history/History.h"
#include "platform/os/FileStamp.h"

#include <filesystem>
#include <string>

namespace tavrolin {

// Appends the records in the history file's bytes to `history`: each line that is not empty and
// has a name, under that name; of lines with the same name the first one counts, and a name
// present already drops its line. The bytes are kept with the history and each record decoded
// when it is asked for. A line of 4 GiB or more raises VbError and adds nothing.
void AppendHistoryText(History& history, FileBytes bytes);

// The same for the bytes of `file`, which must read as a history: each line that is not blank
// has a valid property name or none before its first ";", and one line at least has all nine
// fields. Any other file raises VbError naming it (it is not a history, and so never replaced by
// one) and adds nothing.
void AppendHistoryFile(History& history, FileBytes bytes, const std::filesystem::path& file);

// Raises the changed-on-disk error naming `file` when the file the records were read from was cut
// short under its mapping, so that what they read as is not taken for the records.
void RequireHistoryTextIntact(const History& history, const std::filesystem::path& file);

// Replaces `file` with one line per record, each ended by CR LF; records read from a file are
// written as the bytes they were read as. On failure the old file stays whole. With `expected`,
// refuses with the changed-on-disk error when the file is no longer as read. Returns the stamp
// of the new file. Throws VbError naming the file and the reason.
FileStamp WriteHistoryFile(const History& history, const std::filesystem::path& file,
                           const FileStamp* expected = nullptr);

}  // namespace tavrolin
