#include "core/ClipboardText.h"

namespace tavrolin {

std::u16string ClipboardText(const std::u16string& DeclarationText, const std::u16string& InitText,
                             const std::u16string& ProcedureText) {
    static constexpr std::u16string_view DeclarationNote = u"' NOTE: move next line of code into declaration section\r\n";
    static constexpr std::u16string_view InitNote =
        u"' NOTE: move next line of code into Form/Class_Initialize event\r\n";
    std::u16string text;
    text.reserve(DeclarationNote.size() + DeclarationText.size() + InitNote.size() + InitText.size() +
                 ProcedureText.size() + 4);
    if (!DeclarationText.empty()) {
        text.append(DeclarationNote);
        text.append(DeclarationText);
        text.append(u"\r\n");
    }
    if (!InitText.empty()) {
        text.append(InitNote);
        text.append(InitText);
        text.append(u"\r\n");
    }
    text.append(ProcedureText);
    return text;
}

}  // namespace tavrolin
