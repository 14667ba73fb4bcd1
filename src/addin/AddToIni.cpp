#include "addin/Addin.h"

#include "base/AnsiCodePage.h"
#include "base/VbError.h"
#include "platform/os/FileLock.h"
#include "platform/os/PrivateProfile.h"

#include <system_error>

namespace tavrolin {

void AddToIni(std::u16string& state) {
    if (state != u"1") state.assign(1, u'0');
    // An entry is kept whatever its value; a file that cannot be read is not written either.
    // The check and the write hold the file's lock, so a registration running at the same time
    // cannot replace the entry written in between.
    const std::filesystem::path file = ProfileFilePath(kAddInListFile);
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // A lock that is not granted (a wait given up or stopped) leaves the list as it is.
    try {
        const FileLock lock(file, LockMissing::Create);
        const std::optional<bool> present = IsPrivateProfileKeyPresent(kAddInSection, kAddInProgId, kAddInListFile);
        if (present && !*present)
            WritePrivateProfileStringA(kAddInSection, kAddInProgId, EncodeAnsi(state), kAddInListFile);
    } catch (const VbError&) {
    }
}

bool RemoveFromIni() { return DeletePrivateProfileKey(kAddInSection, kAddInProgId, kAddInListFile); }

}  // namespace tavrolin
