// Loading the history file from arbitrary bytes: names are unique without regard to case, a
// save writes one line per record, and loading what was saved gives the same records.

#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"

#include <filesystem>
#include <set>
#include <unistd.h>
#include <vector>

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = MakeScratchFolder("history");
    return folder;
}

std::vector<std::u16string> Records(const HistoryStore& store) {
    return std::vector<std::u16string>(store.Records().begin(), store.Records().end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = ScratchFolder() / "tavrolin.INI";
    const std::filesystem::path copy = ScratchFolder() / "copy.INI";
    ReplaceFileAtomically(file, bytes);

    HistoryStore store;
    store.Load(file);
    const std::vector<std::u16string> records = Records(store);
    const std::vector<std::u16string> lines = SplitAnsiLines(bytes);
    FUZZ_CHECK(records.size() <= lines.size());
    FUZZ_CHECK(store.Records().Count() == static_cast<std::int32_t>(records.size()));
    std::set<std::u16string> keys;
    std::int32_t position = 1;
    for (const std::u16string& record : records) {
        const std::u16string key = HistoryRecordKey(record);
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(keys.insert(ToLowerAscii(key)).second);
        FUZZ_CHECK(store.Records().Contains(key));
        FUZZ_CHECK(store.Records().ItemOf(ToLowerAscii(key)) == record);
        FUZZ_CHECK(store.Records().ItemAt(position++) == record);
        (void)ReadHistoryRecord(record);
    }

    store.Save(copy);
    // One line per record; an empty line first when the first would begin like a byte order mark.
    const std::string joined = JoinAnsiLines(records);
    const bool markFirst = WithoutByteOrderMark(joined).size() != joined.size();
    FUZZ_CHECK(ReadFileBytes(copy) == (markFirst ? "\r\n" + joined : joined));
    HistoryStore again;
    again.Load(copy);
    FUZZ_CHECK(Records(again) == records);
    FUZZ_CHECK(!store.Dirty());
    return 0;
}
