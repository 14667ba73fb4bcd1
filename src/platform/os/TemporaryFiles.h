#pragma once

#include "platform/os/FileHandle.h"

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace tavrolin {

// The temporary files of the saves in progress, removed when the process is stopped midway.
//
// On Windows: removed when the console ends the process (Ctrl+C, Ctrl+Break, its window
// closed, logoff or shutdown): the console's handler deletes them before the process ends. A
// temporary file is opened so that it can be deleted while open.
//
// On POSIX: removed when the process is ended by SIGINT, SIGTERM or SIGHUP: the handler
// (async-signal-safe) unlinks them, puts back the handler that was there before and raises the
// signal again. While a save is in progress SIGXFSZ is
// ignored, so that a file size limit makes write fail with EFBIG instead of killing the
// process. A signal that was ignored when the first save began stays ignored.
class TemporaryFileGuard {
public:
#ifdef _WIN32
    // Creates a new temporary file in `folder`, open for writing, and registers it. Returns the
    // file, or kNoFile with the system's error in `error`.
    FileHandle Create(const std::filesystem::path& folder, unsigned long& error);
    // The temporary file's path.
    const std::filesystem::path& Path() const { return path_; }
    // Unregisters it once it has been moved over its target.
    void Release();
#else
    // Creates the temporary file from `pattern` (mkstemp's, changed in place) and registers it;
    // a signal cannot slip between the two. Returns the descriptor or -1 with errno set.
    int Create(char* pattern);
    // Renames the temporary file over `target` and unregisters it, as one step for the signals.
    // With `onlyIfMissing`, fails with EEXIST when `target` exists. Returns rename's result with
    // errno set (EINVAL when the system cannot refuse an existing target).
    int RenameOver(const char* target, bool onlyIfMissing = false);

    enum class Exchange {
        Replaced,     // `target` holds the temporary file; what it held is removed
        Changed,      // what `target` held was not as expected: it is back, the temporary removed
        KeptAside,    // a third file took `target` meanwhile: nothing removed, see KeptAside
        Unsupported,  // the system cannot exchange the two files; nothing changed
        Failed,       // errno set; nothing changed
    };
    // Exchanges the temporary file with `target` in one step, then asks `unchanged` about the
    // file taken out (now under the temporary name, so no one opens it by `target` any more):
    // when it is unchanged it is removed; otherwise the two are exchanged back. Should the file
    // exchanged back not be the temporary one, another program replaced `target` while it was
    // ours: then nothing is removed and that program's file stays under the temporary name. The
    // cleanup signals wait until it is done.
    Exchange ExchangeWith(const char* target, const std::function<bool(const struct stat&)>& unchanged);
    // The temporary name, which holds another program's file after KeptAside.
    const std::string& KeptAside() const { return kept_; }
#endif
    // Deletes and unregisters it (nothing when there is none).
    void Remove();

    TemporaryFileGuard() = default;
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    ~TemporaryFileGuard() { Remove(); }

private:
#ifdef _WIN32
    std::filesystem::path path_;
#else
    void Release();

    std::string path_;
    std::string kept_;
    dev_t device_ = 0;  // the temporary file's identity
    ino_t inode_ = 0;
#endif
    int slot_ = -1;
};

}  // namespace tavrolin
