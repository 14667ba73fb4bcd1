#pragma once

#include <string>

namespace tavrolin {

// The temporary files of the saves in progress, removed when the process is ended by SIGINT,
// SIGTERM or SIGHUP: the handler (async-signal-safe) unlinks them, puts back the handler that
// was there before and raises the signal again. While a save is in progress SIGXFSZ is
// ignored, so that a file size limit makes write fail with EFBIG instead of killing the
// process. A signal that was ignored when the first save began stays ignored.
class TemporaryFileGuard {
public:
    // Creates the temporary file from `pattern` (mkstemp's, changed in place) and registers it;
    // a signal cannot slip between the two. Returns the descriptor or -1 with errno set.
    int Create(char* pattern);
    // Renames the temporary file over `target` and unregisters it, as one step for the signals.
    // Returns rename's result with errno set.
    int RenameOver(const char* target);
    // Unlinks and unregisters it (nothing when there is none).
    void Remove();

    TemporaryFileGuard() = default;
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    ~TemporaryFileGuard() { Remove(); }

private:
    void Release();

    std::string path_;
    int slot_ = -1;
};

}  // namespace tavrolin
