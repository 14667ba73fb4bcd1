#pragma once

#include "base/VbError.h"
#include "history/HistoryStore.h"
#include "platform/os/FileStamp.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::lsp {

// The history file, read again whenever it changes on disk, so that a property remembered by
// the dialog or by `generate --remember` is offered at once.
class RememberedProperties {
public:
    explicit RememberedProperties(std::filesystem::path file) : file_(std::move(file)) {}

    // The record names, most recently remembered first, at most `limit`.
    std::vector<std::u16string> RecentNames(std::size_t limit);
    // The store as last read (refreshed by RecentNames).
    const HistoryStore& Store();
    // Why the file as last read could not be read (it exists, but is no regular file, or may not
    // be read); nothing when it was read or is missing.
    const std::optional<VbError>& ReadFailure() const { return store_.LoadFailure(); }

private:
    void Refresh();

    std::filesystem::path file_;
    HistoryStore store_;
    bool loaded_ = false;
    FileStamp stamp_;
};

}  // namespace tavrolin::lsp
