#include "addin/Addin.h"

#include "addin/Connect.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/os/StartMode.h"

namespace tavrolin {

void Main(forms::WindowSystem& windows, Clipboard& clipboard) {
    LoadHistory();
    if (StartMode() == vbSModeStandalone) {
        std::u16string state = CommandLineText();
        AddToIni(state);
        frmTavrolin dialog(windows, clipboard, ProgramHistory());
        Connect connect(windows, clipboard);
        connect.Show(dialog, 1);
    }
    if (HistoryDirty()) SaveHistory();
}

AddInFactory ConnectFactory(forms::WindowSystem& windows, Clipboard& clipboard) {
    auto started = std::make_shared<bool>(false);
    return [&windows, &clipboard, started]() -> std::shared_ptr<vbide::IDTExtensibility> {
        if (!*started) {
            *started = true;
            Main(windows, clipboard);
        }
        return std::make_shared<Connect>(windows, clipboard);
    };
}

}  // namespace tavrolin
