#include "addin/Addin.h"

#include "addin/Connect.h"
#include "dialog/frmTavrolin.h"

namespace tavrolin {

void Main(const std::shared_ptr<AddinModule>& module) {
    HistoryStore& history = module->Remembered();
    LoadHistory(history);
    if (module->Start().StartMode == vbSModeStandalone) {
        std::u16string state = module->Start().CommandLine;
        AddToIni(state);
        frmTavrolin dialog(module->Windows(), module->SystemClipboard(), history);
        Connect connect(module);
        connect.Show(dialog, 1);
    }
    SaveRememberedProperties(*module);
}

AddInFactory ConnectFactory(std::shared_ptr<AddinModule> module) {
    auto started = std::make_shared<bool>(false);
    return [module = std::move(module), started]() -> std::shared_ptr<vbide::IDTExtensibility> {
        if (!*started) {
            *started = true;
            Main(module);
        }
        return std::make_shared<Connect>(module);
    };
}

AddInFactory ConnectFactory(forms::WindowSystem& windows, Clipboard& clipboard, InsertSaving saveInsert) {
    return ConnectFactory(std::make_shared<AddinModule>(windows, clipboard, ProgramStart{vbSModeAutomation, {}},
                                                        std::move(saveInsert)));
}

}  // namespace tavrolin
