/*
 * Keeps a history store in step with its file: both readers refresh first, and the file is loaded
 * again only when its write time or size differs from the last load.
 */
#include "lsp/RememberedProperties.h"

#include "history/HistoryRecord.h"

#include <system_error>

namespace tavrolin::lsp {

void RememberedProperties::Refresh() {
    if (file_.empty()) return;
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(file_, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(file_, error);
    if (error) {
        // Missing or unreadable: no remembered properties, as the dialog would have.
        store_ = HistoryStore();
        loaded_ = false;
        return;
    }
    if (loaded_ && stamp == stamp_ && size == size_) return;
    store_ = HistoryStore();
    store_.Load(file_);
    loaded_ = true;
    stamp_ = stamp;
    size_ = size;
}

// The reference is to the member itself, so a later refresh changes what the caller sees.
const HistoryStore& RememberedProperties::Store() {
    Refresh();
    return store_;
}

std::vector<std::u16string> RememberedProperties::RecentNames(std::size_t limit) {
    Refresh();
    std::vector<std::u16string> names;
    const History& records = store_.Records();
    // Positions start at 1 and the newest record is last, hence the downward loop.
    for (std::int32_t position = records.Count(); position >= 1 && names.size() < limit; --position)
        names.push_back(HistoryRecordKey(records.ItemAt(position)));
    return names;
}

}  // namespace tavrolin::lsp
