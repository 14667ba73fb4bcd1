#include "addin/Addin.h"

#include "base/AnsiCodePage.h"
#include "platform/os/PrivateProfile.h"

namespace tavrolin {

void AddToIni(std::u16string& state) {
    if (state != u"1") state.assign(1, u'0');
    std::string buffer(256, ' ');
    GetPrivateProfileStringA(kAddInSection, kAddInProgId, "***", buffer.data(), 256, kAddInListFile);
    if (buffer.compare(0, 3, "***") == 0)
        WritePrivateProfileStringA(kAddInSection, kAddInProgId, EncodeAnsi(state), kAddInListFile);
}

}  // namespace tavrolin
