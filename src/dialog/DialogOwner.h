#pragma once

namespace tavrolin {

class frmTavrolin;

// The object that shows and hides the dialog (the add-in's connection object). The dialog asks
// it to hide the dialog, which unloads the dialog's window.
class DialogOwner {
public:
    virtual ~DialogOwner() = default;
    virtual void Hide(frmTavrolin& frm) = 0;
};

}  // namespace tavrolin
