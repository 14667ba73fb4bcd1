#pragma once

#include "platform/os/FileHandle.h"

#include <cstdint>
#include <filesystem>

namespace tavrolin {

// What identifies a file's content without reading it: its device and inode (a replace by
// rename makes a new one), size, and modification and change times to the nanosecond. The
// change time cannot be set back by a program, so a rewrite that restores the modification
// time is still seen. On Windows: the volume's serial number, the file index, the size and the
// last-write time (100 ns steps), the same however the file was opened; no change time. A missing file has `exists` false and compares equal to another missing
// file.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeSec = 0;
    std::int64_t mtimeNsec = 0;
    std::int64_t ctimeSec = 0;
    std::int64_t ctimeNsec = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of an open file.
FileStamp StampOf(FileHandle file);

// The stamp of the file `path` names, symlinks followed; a missing file gives `exists` false.
FileStamp StampOf(const std::filesystem::path& path);

}  // namespace tavrolin
