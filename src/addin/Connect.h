#pragma once

#include "vbide/VBIDE.h"
#include "dialog/DialogOwner.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavrolin {

class Clipboard;
class frmTavrolin;

namespace forms {
class WindowSystem;
}

// The object through which the IDE loads and unloads the add-in: it adds the "&Tavrolin"
// button to the "Add-Ins" menu, shows the dialog when the button is clicked and hides it when
// the dialog asks. Every field starts as nothing.
class Connect : public vbide::IDTExtensibility, public DialogOwner {
public:
    Connect(forms::WindowSystem& windows, Clipboard& clipboard);
    ~Connect() override;
    Connect(const Connect&) = delete;
    Connect& operator=(const Connect&) = delete;

    // Shows frm, modally when modal is 1 (returning when it closes), else modeless. Hands it
    // VBInstance and this object first, since loading the dialog's window reads them.
    void Show(frmTavrolin& frm, std::int32_t modal);
    // Unloads frm's window; the object survives.
    void Hide(frmTavrolin& frm) override;
    // Add and remove the menu button. CreateMenuItems reports its own failure;
    // DestroyMenuItems passes errors to the caller.
    void CreateMenuItems();
    void DestroyMenuItems();

    void IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& VBInst, vbide::vbext_ConnectMode ConnectMode,
                                       const std::shared_ptr<vbide::AddIn>& AddInInst,
                                       vbide::CustomArray& custom) override;
    // Removes the button, unloads and drops the dialog, forgets the add-in object and saves
    // remembered properties. Never reports; every step runs.
    void IDTExtensibility_OnDisconnection(vbide::vbext_DisconnectMode RemoveMode, vbide::CustomArray& custom) override;
    void IDTExtensibility_OnStartupComplete(vbide::CustomArray& custom) override;
    void IDTExtensibility_OnAddInsUpdate(vbide::CustomArray& custom) override;

    // The menu button's Click, raised through MenuHandler1: shows the dialog modeless.
    void MenuHandler1_Click(const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl, bool& handled,
                            bool& CancelDefault);

    // The IDE root object received on connection; kept after disconnection.
    std::shared_ptr<vbide::VBE> VBInstance;
    // The IDE's add-in object; set while connected.
    std::shared_ptr<vbide::AddIn> AddInInst;
    // The button on the "Add-Ins" menu and its event source.
    std::shared_ptr<vbide::CommandBarControl> MenuControl;
    std::shared_ptr<vbide::CommandBarEvents> MenuHandler1;

    // The dialog this connection shows, created when referred to while there is none.
    frmTavrolin& DialogForm();
    bool HasDialogForm() const { return DialogForm_ != nullptr; }

private:
    void ReportFailure(const std::u16string& message);

    forms::WindowSystem& windows_;
    Clipboard& clipboard_;
    std::unique_ptr<frmTavrolin> DialogForm_;
};

}  // namespace tavrolin
