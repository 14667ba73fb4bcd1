#pragma once

#include "vbide/VBIDE.h"
#include "dialog/DialogOwner.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavrolin {

class AddinModule;
class frmTavrolin;

namespace forms {
class WindowSystem;
}

// The object through which the IDE loads and unloads the add-in: it adds the "&Tavrolin"
// button to the "Add-Ins" menu, shows the dialog when the button is clicked and hides it when
// the dialog asks. Every field starts as nothing.
class Connect : public vbide::IDTExtensibility, public DialogOwner {
public:
    // A connection object of the add-in's module, whose windows, clipboard and history it uses.
    explicit Connect(std::shared_ptr<AddinModule> module);
    ~Connect() override;
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    // Shows frm, modally when modal is 1 (returning when it closes), else modeless. Hands it
    // VBInstance and this object first, since loading the dialog's window reads them, and the
    // module's way of keeping an Insert.
    void Show(frmTavrolin& frm, std::int32_t modal);
    // Unloads frm's window; the object survives.
    void Hide(frmTavrolin& frm) override;
    // Add and remove the menu button. CreateMenuItems reports its own failure;
    // DestroyMenuItems passes errors to the caller.
    void CreateMenuItems();
    void DestroyMenuItems();

    void IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& VBInst, vbide::vbext_ConnectMode ConnectMode,
                                       const std::shared_ptr<vbide::AddIn>& AddInInst) override;
    // Removes the button, unloads and drops the dialog, forgets the add-in object and saves
    // remembered properties. Never reports; every step runs.
    void IDTExtensibility_OnDisconnection(vbide::vbext_DisconnectMode RemoveMode) override;
    void IDTExtensibility_OnStartupComplete() override;
    void IDTExtensibility_OnAddInsUpdate() override;

    // The menu button's Click, raised through MenuHandler1: shows the dialog modeless.
    void MenuHandler1_Click(const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl, bool& handled,
                            bool& CancelDefault);

    // The IDE root object received on connection; kept after disconnection.
    const std::shared_ptr<vbide::VBE>& VBInstance() const { return VBInstance_; }
    // The IDE's add-in object; set while connected.
    const std::shared_ptr<vbide::AddIn>& AddInInst() const { return AddInInst_; }
    // The event source of the button on the "Add-Ins" menu.
    const std::shared_ptr<vbide::CommandBarEvents>& MenuHandler1() const { return MenuHandler1_; }

    // The dialog this connection shows, created when referred to while there is none.
    frmTavrolin& DialogForm();
    bool HasDialogForm() const { return DialogForm_ != nullptr; }

private:
    void ReportFailure(const std::u16string& message);

    std::shared_ptr<AddinModule> module_;
    std::shared_ptr<vbide::VBE> VBInstance_;
    std::shared_ptr<vbide::AddIn> AddInInst_;
    std::shared_ptr<vbide::CommandBarControl> MenuControl_;
    std::shared_ptr<vbide::CommandBarEvents> MenuHandler1_;
    std::unique_ptr<frmTavrolin> DialogForm_;
};

}  // namespace tavrolin
