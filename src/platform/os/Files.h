#pragma once

#include "platform/os/FileBytes.h"
#include "platform/os/FileStamp.h"
#include "platform/os/TemporaryFiles.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <sys/types.h>

namespace tavrolin {

class VbError;

// The file a write of `path` changes: symlinks in its last component followed to the end, also
// to a target that does not exist yet. Throws VbError naming the file on a loop.
std::filesystem::path ResolveSymlinks(const std::filesystem::path& path);

// Opens `path` for reading: only a regular file, and without waiting on a FIFO or reading a
// device for ever. Returns the open file (the caller closes it with CloseFile) and, when asked, the file's
// stamp as it was opened. Throws VbError naming the file and the reason.
FileHandle OpenRegularFile(const std::filesystem::path& path, FileStamp* stamp = nullptr);

// The whole file as bytes, and optionally its stamp as read. Throws VbError naming the file and
// the reason (also when the bytes do not fit in memory).
std::string ReadFileBytes(const std::filesystem::path& path, FileStamp* stamp = nullptr);
// The same, refusing before it reads a file of more than `limit` bytes: error 7 naming the file,
// its size and `what` (e.g. "a module can hold").
std::string ReadFileBytesAtMost(const std::filesystem::path& path, std::uint64_t limit, std::string_view what,
                                FileStamp* stamp = nullptr);
// The same two as FileBytes: with FileReading::Map, a file large enough for a mapping to pay
// is mapped instead of copied.
FileBytes ReadFileBytes(const std::filesystem::path& path, FileReading reading, FileStamp* stamp = nullptr);
FileBytes ReadFileBytesAtMost(const std::filesystem::path& path, std::uint64_t limit, std::string_view what,
                              FileReading reading, FileStamp* stamp = nullptr);

// Writes `bytes` to a temporary file in the same folder and renames it over `path`, so a
// failure at any point leaves the old file whole (see AtomicFileWriter). With `expected`, refuses
// with the changed-on-disk error when the file is no longer as read. Returns the new file's
// stamp. Throws VbError naming the file and the reason.
FileStamp ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const FileStamp* expected = nullptr);
// The same for the concatenation of `pieces`, written straight from where they are; long pieces
// of `source`'s mapping are copied from its file (see CopyRunsFrom).
FileStamp ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::string_view> pieces,
                                const FileStamp* expected = nullptr, const FileBytes* source = nullptr);

// The same for content written piece by piece: Write appends to the temporary file, Commit
// renames it over `path`. A writer destroyed without Commit removes its temporary file and
// leaves `path` as it was, also when the process is ended by SIGINT, SIGTERM or SIGHUP.
// Every operation throws VbError naming the file and the reason.
//
// A symlink is followed and its target replaced in the target's folder. The replacement keeps
// the file's mode, and its owner, group and extended attributes (POSIX ACLs among them) where
// the system allows. Refused before anything is
// written: a file that is not a regular file, and one the user may not write (also a file with
// no write permission at all, even for root: an editor treats it as read-only too). The
// replacement is a new inode, so other hard links to the file keep the old content.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter();

    // Commit refuses, with the changed-on-disk error, when the file's stamp is then no longer
    // `expected` (a missing file's stamp: the file must still be missing). The check and the
    // switch leave no gap: the new file is exchanged with the old in one step and what was taken
    // out checked, and put back when another program changed it (a file that must be missing is
    // renamed only where nothing is). Where the file system cannot exchange files, the check is
    // made just before a plain rename.
    void RequireUnchanged(const FileStamp& expected);

    // Long runs of bytes written later that are a view of `source`'s mapping are copied from its
    // file inside the system, without passing through this process. `source` must outlive the
    // writes.
    void CopyRunsFrom(const FileBytes& source) { source_ = &source; }

    void Write(std::string_view bytes);
    void Write(std::span<const std::string_view> pieces);
    // Returns the stamp of the file as replaced.
    FileStamp Commit();

private:
    [[noreturn]] void Fail(int error);
    void WriteFromMemory(std::span<const std::string_view> pieces);
    // False when the system cannot copy between these files; the caller writes the bytes.
    bool CopyFromSource(std::string_view run);
    // Counts bytes written and hands each full step to the disk.
    void Written(std::size_t bytes);
    // The source's file was cut short: what was written is not its bytes.
    [[noreturn]] void FailSourceChanged();
    // The old file's extended attributes, and its mode again (a write may clear set-id bits).
    void CopyAttributes();
    // The rename of Commit for RequireUnchanged.
    void ReplaceIfUnchanged();

    std::filesystem::path path_;    // as given, for messages
    std::filesystem::path target_;  // symlinks resolved
    TemporaryFileGuard temp_;
    FileHandle fd_ = kNoFile;
    bool exists_ = false;  // the file was there when the writer began
    mode_t mode_ = 0;
    std::vector<std::pair<std::string, std::string>> attributes_;  // names and values
    bool checkStamp_ = false;
    FileStamp expected_;
    const FileBytes* source_ = nullptr;
    std::size_t written_ = 0;   // bytes written so far
    std::size_t handedOn_ = 0;  // of them, those handed to the disk
};

// The VbError for a failed file operation on `path`, from an errno value: "ACTION "PATH": REASON"
// with the system's text for it, or `reason`.
[[noreturn]] void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error);
[[noreturn]] void ThrowFileError(const std::filesystem::path& path, std::string_view action, int error,
                                 std::string_view reason);
// The VbError for a file found not to be a regular file.
[[noreturn]] void ThrowNotRegular(const std::filesystem::path& path, std::string_view action);
// The VbError for a file of `size` bytes, more than `limit` (what `what` can hold).
[[noreturn]] void ThrowTooLarge(const std::filesystem::path& path, std::uint64_t size, std::uint64_t limit,
                                std::string_view what);

// The error of a save that finds its file changed by someone else since it was read.
[[noreturn]] void ThrowFileChanged(const std::filesystem::path& path);
bool IsFileChangedError(const VbError& error);

}  // namespace tavrolin
