#include "platform/win32/MessageBox.h"

#include "platform/win32/WideText.h"
#include "vbtext/LineEnds.h"

namespace tavrolin::win32 {

UINT MessageBoxFlags(forms::VbMsgBoxStyle style, bool owned) {
    return MB_OK | (static_cast<UINT>(style) & MB_ICONMASK) | (owned ? MB_APPLMODAL : MB_TASKMODAL) |
           MB_SETFOREGROUND;
}

std::u16string MessageBoxText(const std::u16string& prompt) { return vbtext::WithCrLfBreaks(prompt); }

forms::VbMsgBoxResult ShowMessageBox(HWND owner, const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                     const std::u16string& title) {
    const std::u16string text = MessageBoxText(prompt);
    const std::u16string caption = title.empty() ? u"Tavrolin" : title;
    MessageBoxW(owner, Wide(text), Wide(caption), MessageBoxFlags(style, owner != nullptr));
    return forms::vbOK;
}

}  // namespace tavrolin::win32
