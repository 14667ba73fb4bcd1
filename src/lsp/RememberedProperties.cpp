#include "lsp/RememberedProperties.h"

#include "history/HistoryRecord.h"


namespace tavrolin::lsp {

void RememberedProperties::Refresh() {
    if (file_.empty()) return;
    const FileStamp stamp = StampOf(file_);
    if (loaded_ && stamp == stamp_) return;
    // A missing file loads as no records; one that cannot be read as none, with the reason.
    store_ = HistoryStore();
    store_.Load(file_);
    loaded_ = true;
    stamp_ = stamp;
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
