#include "addin/Connect.h"

#include "base/VbError.h"
#include "dialog/MessageReporter.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/WindowSystem.h"

#include <exception>

namespace tavrolin {

Connect::Connect(forms::WindowSystem& windows, Clipboard& clipboard) : windows_(windows), clipboard_(clipboard) {}

Connect::~Connect() = default;

frmTavrolin& Connect::DialogForm() {
    if (!DialogForm_) DialogForm_ = std::make_unique<frmTavrolin>(windows_, clipboard_, ProgramHistory());
    return *DialogForm_;
}

void Connect::Show(frmTavrolin& frm, std::int32_t modal) {
    frm.VBInstance = VBInstance;
    frm.Connect = this;
    frm.Window().Show(modal == 1);
}

void Connect::Hide(frmTavrolin& frm) { frm.Window().Unload(); }

void Connect::CreateMenuItems() {
    try {
        if (!VBInstance) throw StandardError(vberr::ObjectVariableNotSet);
        std::shared_ptr<vbide::CommandBar> bar = VBInstance->CommandBars()->Item(u"Add-Ins");
        MenuControl = bar->Controls()->Add(vbide::msoControlButton);
        MenuControl->SetCaption(u"&Tavrolin");
        MenuHandler1 = VBInstance->Events()->CommandBarEvents(MenuControl);
        MenuHandler1->SetClickHandler([this](const std::shared_ptr<vbide::CommandBarControl>& control, bool& handled,
                                             bool& cancelDefault) { MenuHandler1_Click(control, handled, cancelDefault); });
    } catch (...) {
        ReportFailure(u"Unable to create necessary menu items");
    }
}

void Connect::DestroyMenuItems() {
    // The handler goes even when the button cannot be deleted: a disconnected add-in takes no
    // clicks.
    MenuHandler1 = nullptr;
    if (!MenuControl) throw StandardError(vberr::ObjectVariableNotSet);
    MenuControl->Delete();
    MenuControl = nullptr;
}

void Connect::IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& VBInst,
                                            vbide::vbext_ConnectMode ConnectMode,
                                            const std::shared_ptr<vbide::AddIn>& AddInInst_,
                                            vbide::CustomArray& custom) {
    try {
        if (AddInInst) return;
        VBInstance = VBInst;
        AddInInst = AddInInst_;
        if (ConnectMode != vbide::vbext_cm_Startup) IDTExtensibility_OnStartupComplete(custom);
        if (ConnectMode == vbide::vbext_cm_External) Show(DialogForm(), 0);
    } catch (...) {
        ReportFailure(u"Unable to correctly connect the add-in");
    }
}

void Connect::IDTExtensibility_OnDisconnection(vbide::vbext_DisconnectMode, vbide::CustomArray&) {
    try {
        DestroyMenuItems();
    } catch (...) {
    }
    try {
        Hide(DialogForm());
    } catch (...) {
    }
    DialogForm_.reset();
    AddInInst = nullptr;
    // Remembered properties outlive the IDE session.
    if (HistoryDirty()) SaveHistory();
}

void Connect::IDTExtensibility_OnStartupComplete(vbide::CustomArray&) { CreateMenuItems(); }

void Connect::IDTExtensibility_OnAddInsUpdate(vbide::CustomArray&) {}

void Connect::MenuHandler1_Click(const std::shared_ptr<vbide::CommandBarControl>&, bool&, bool&) {
    // Nothing may escape into the IDE's event dispatch; a failure is told like any other.
    try {
        Show(DialogForm(), 0);
    } catch (...) {
        ReportFailure(CurrentError().Description());
    }
}

void Connect::ReportFailure(const std::u16string& message) { MessageReporter(windows_).Failed(message); }

}  // namespace tavrolin
