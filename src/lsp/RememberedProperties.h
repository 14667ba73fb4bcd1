#pragma once

#include "history/HistoryStore.h"

#include <cstdint>
#include <filesystem>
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

private:
    void Refresh();

    std::filesystem::path file_;
    HistoryStore store_;
    bool loaded_ = false;
    std::filesystem::file_time_type stamp_{};
    std::uintmax_t size_ = 0;
};

}  // namespace tavrolin::lsp
