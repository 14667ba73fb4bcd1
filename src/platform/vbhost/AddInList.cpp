/*
 * Reads and writes the add-in list through the private-profile functions, converting between the
 * file's ANSI text and UTF-16.
 */
#include "platform/vbhost/AddInList.h"

#include "base/AnsiCodePage.h"
#include "platform/os/PrivateProfile.h"

namespace tavrolin::vbhost {

std::vector<AddInListEntry> ReadAddInList() {
    std::vector<AddInListEntry> entries;
    for (const std::string& key : GetPrivateProfileKeyNames(kAddInListSection, kAddInListFileName)) {
        std::string buffer(256, '\0');
        // The lookup uses the key's undecoded bytes.
        const std::uint32_t length = GetPrivateProfileStringA(kAddInListSection, key, "", buffer.data(),
                                                              static_cast<std::uint32_t>(buffer.size()), kAddInListFileName);
        // Cuts off the unused zero bytes, without which LoadOnStartup would never match "1".
        buffer.resize(length);
        entries.push_back({DecodeAnsi(key), DecodeAnsi(buffer)});
    }
    return entries;
}

bool WriteLoadOnStartup(const std::u16string& progId, bool load) {
    return WritePrivateProfileStringA(kAddInListSection, EncodeAnsi(progId), load ? "1" : "0", kAddInListFileName);
}

}  // namespace tavrolin::vbhost
