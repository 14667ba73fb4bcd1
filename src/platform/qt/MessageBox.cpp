/*
 * Shows a VB prompt in a modal Qt message box and waits until it is closed.
 */
#include "platform/qt/MessageBox.h"

#include "platform/forms/WindowSystem.h"

#include <QMessageBox>
#include <QString>

namespace tavrolin::qt {
namespace {

QMessageBox::Icon IconOf(forms::VbMsgBoxStyle style) {
    // The mask keeps only the icon bits: style 52 gives 52 & 0x70 = 48, the warning icon.
    switch (style & 0x70) {
    case forms::vbCritical: return QMessageBox::Critical;
    case forms::vbQuestion: return QMessageBox::Question;
    case forms::vbExclamation: return QMessageBox::Warning;
    case forms::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// VB prompts break lines with CR LF, or with lone CRs as in the error report.
QString PromptText(const std::u16string& prompt) {
    QString text = QString::fromStdU16String(prompt);
    // Pairs go first; otherwise each CR LF would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

forms::VbMsgBoxResult ShowMessageBox(QWidget* parent, const std::u16string& prompt, forms::VbMsgBoxStyle style,
                            const std::u16string& title) {
    QMessageBox box(IconOf(style), QString::fromStdU16String(title.empty() ? u"Tavrolin" : title),
                    PromptText(prompt), QMessageBox::Ok, parent);
    // Without this, Qt would render a prompt that looks like markup as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return forms::vbOK;
}

}  // namespace tavrolin::qt
