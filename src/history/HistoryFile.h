#pragma once

#include "history/History.h"

#include <filesystem>
#include <string>

namespace tavrolin {

// Appends the records in the history file's bytes to `history`: each line that is not empty and
// has a name, under that name; of lines with the same name the first one counts, and a name
// present already drops its line. The bytes are kept with the history and each record decoded
// when it is asked for. A line of 4 GiB or more raises VbError and adds nothing.
void AppendHistoryText(History& history, std::string bytes);

// Replaces `file` with one line per record, each ended by CR LF; records read from a file are
// written as the bytes they were read as. On failure the old file stays whole. Throws VbError
// naming the file and the reason.
void WriteHistoryFile(const History& history, const std::filesystem::path& file);

}  // namespace tavrolin
