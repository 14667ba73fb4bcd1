#include "addin/Connect.h"

#include "base/VbError.h"
#include "dialog/MessageReporter.h"
#include "dialog/frmTavrolin.h"
#include "addin/Addin.h"
#include "history/HistoryStore.h"
#include "platform/forms/WindowSystem.h"

#include <exception>

namespace tavrolin {

Connect::Connect(std::shared_ptr<AddinModule> module) : module_(std::move(module)) {}

Connect::~Connect() = default;

frmTavrolin& Connect::DialogForm() {
    if (!DialogForm_)
        DialogForm_ =
            std::make_unique<frmTavrolin>(module_->Windows(), module_->SystemClipboard(), module_->Remembered());
    return *DialogForm_;
}

void Connect::Show(frmTavrolin& frm, std::int32_t modal) {
    frm.VBInstance = VBInstance_;
    frm.Connect = this;
    frm.SaveInsert = module_->SaveInsert();
    frm.Window().Show(modal == 1);
}

void Connect::Hide(frmTavrolin& frm) { frm.Window().Unload(); }

void Connect::CreateMenuItems() {
    try {
        if (!VBInstance_) throw StandardError(vberr::ObjectVariableNotSet);
        std::shared_ptr<vbide::CommandBar> bar = VBInstance_->CommandBars()->Item(u"Add-Ins");
        MenuControl_ = bar->Controls()->Add(vbide::msoControlButton);
        MenuControl_->SetCaption(u"&Tavrolin");
        MenuHandler1_ = VBInstance_->Events()->CommandBarEvents(MenuControl_);
        MenuHandler1_->SetClickHandler([this](const std::shared_ptr<vbide::CommandBarControl>& control, bool& handled,
                                             bool& cancelDefault) { MenuHandler1_Click(control, handled, cancelDefault); });
    } catch (...) {
        ReportFailure(u"Unable to create necessary menu items");
    }
}

void Connect::DestroyMenuItems() {
    // The handler goes even when the button cannot be deleted: a disconnected add-in takes no
    // clicks.
    MenuHandler1_ = nullptr;
    if (!MenuControl_) throw StandardError(vberr::ObjectVariableNotSet);
    MenuControl_->Delete();
    MenuControl_ = nullptr;
}

void Connect::IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& VBInst,
                                            vbide::vbext_ConnectMode ConnectMode,
                                            const std::shared_ptr<vbide::AddIn>& AddInInst) {
    try {
        if (AddInInst_) return;
        VBInstance_ = VBInst;
        AddInInst_ = AddInInst;
        // The IDE reports its start-up complete only to add-ins it loads during start-up; any other
        // connection creates the menu now, through the same handler.
        if (ConnectMode != vbide::vbext_cm_Startup) IDTExtensibility_OnStartupComplete();
        if (ConnectMode == vbide::vbext_cm_External) Show(DialogForm(), 0);
    } catch (...) {
        ReportFailure(u"Unable to correctly connect the add-in");
    }
}

void Connect::IDTExtensibility_OnDisconnection(vbide::vbext_DisconnectMode) {
    try {
        DestroyMenuItems();
    } catch (...) {
    }
    try {
        Hide(DialogForm());
    } catch (...) {
    }
    DialogForm_.reset();
    AddInInst_ = nullptr;
    // Remembered properties outlive the IDE session.
    SaveRememberedProperties(*module_);
}

void Connect::IDTExtensibility_OnStartupComplete() { CreateMenuItems(); }

void Connect::IDTExtensibility_OnAddInsUpdate() {}

void Connect::MenuHandler1_Click(const std::shared_ptr<vbide::CommandBarControl>&, bool&, bool&) {
    // Nothing may escape into the IDE's event dispatch; a failure is told like any other.
    try {
        Show(DialogForm(), 0);
    } catch (...) {
        ReportFailure(CurrentError().Description());
    }
}

void Connect::ReportFailure(const std::u16string& message) { MessageReporter(module_->Windows()).Failed(message); }

}  // namespace tavrolin
