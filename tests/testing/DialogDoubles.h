#pragma once

#include "dialog/DialogOwner.h"
#include "dialog/frmTavrolin.h"
#include "testing/RecordingClipboard.h"

namespace tavrolin {

using testing::RecordingClipboard;

// The owner: hiding unloads the dialog's window, as the connection object does.
class HidingOwner : public DialogOwner {
public:
    int Hides = 0;
    void Hide(frmTavrolin& frm) override {
        ++Hides;
        frm.Window().Unload();
    }
};

}  // namespace tavrolin
