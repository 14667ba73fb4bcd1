#include "addin/Addin.h"

#include "base/AnsiCodePage.h"
#include "platform/os/PrivateProfile.h"

namespace tavrolin {

void AddToIni(std::u16string& state) {
    if (state != u"1") state.assign(1, u'0');
    // An entry is kept whatever its value; a file that cannot be read is not written either.
    const std::optional<bool> present = IsPrivateProfileKeyPresent(kAddInSection, kAddInProgId, kAddInListFile);
    if (present && !*present)
        WritePrivateProfileStringA(kAddInSection, kAddInProgId, EncodeAnsi(state), kAddInListFile);
}

}  // namespace tavrolin
