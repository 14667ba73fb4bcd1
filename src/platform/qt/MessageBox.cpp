#include "platform/qt/MessageBox.h"

#include "platform/forms/WindowSystem.h"

#include <QMessageBox>
#include <QString>

namespace tavrolin::qt {
namespace {

QMessageBox::Icon IconOf(std::int32_t style) {
    switch (style & 0x70) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// VB prompts break lines with CR LF, or with lone CRs as in the error report.
QString PromptText(const std::u16string& prompt) {
    QString text = QString::fromStdU16String(prompt);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

std::int32_t ShowMessageBox(QWidget* parent, const std::u16string& prompt, std::int32_t style,
                            const std::u16string& title) {
    QMessageBox box(IconOf(style), QString::fromStdU16String(title.empty() ? u"Tavrolin" : title),
                    PromptText(prompt), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return forms::vbOK;
}

}  // namespace tavrolin::qt
