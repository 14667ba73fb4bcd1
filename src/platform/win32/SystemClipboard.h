#pragma once

#include "base/Clipboard.h"

#include <windows.h>

#include <string>

namespace tavrolin::win32 {

// The system clipboard: the text as CF_UNICODETEXT, and as CF_TEXT in the ANSI code page for
// programs that read only that. A clipboard that another program holds open is tried again for a
// short while. Failures throw VbError 521 (cannot open) and 520 (cannot empty), as VB's
// Clipboard object does. The text stays on the clipboard after the program has exited.
class SystemClipboard : public Clipboard {
public:
    SystemClipboard();
    ~SystemClipboard() override;
    SystemClipboard(const SystemClipboard&) = delete;
    SystemClipboard& operator=(const SystemClipboard&) = delete;

    void Clear() override;
    void SetText(const std::u16string& text) override;

private:
    // Opens and empties the clipboard, which this object then owns until Close.
    void OpenEmpty();
    HWND owner_ = nullptr;
};

}  // namespace tavrolin::win32
