#pragma once

#include "base/Clipboard.h"
#include "base/VbError.h"
#include "dialog/DialogOwner.h"
#include "dialog/frmTavrolin.h"

#include <string>

namespace tavrolin {

class RecordingClipboard : public Clipboard {
public:
    std::u16string Text;
    bool Fail = false;
    void Clear() override { Text.clear(); }
    void SetText(const std::u16string& text) override {
        if (Fail) throw VbError(521, u"Can't open Clipboard");
        Text = text;
    }
};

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
