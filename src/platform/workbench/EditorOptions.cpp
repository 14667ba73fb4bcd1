/*
 * Holds the one copy of the editor settings that code windows are given. It is read at
 * construction, and Show replaces it when the dialog is accepted, passes it to the open tabs and
 * then writes it to the file.
 */
#include "platform/workbench/EditorOptions.h"

#include "platform/os/PrivateProfile.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/OptionsDialog.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QMessageBox>
#include <QTabWidget>

namespace tavrolin::workbench {

EditorOptions::EditorOptions(WorkbenchWindow& window)
    : QObject(&window), window_(window), settings_(ReadEditorSettings()) {}

void EditorOptions::Apply(CodeWindow& code) const { code.ApplySettings(settings_); }

void EditorOptions::Show() {
    OptionsDialog dialog(settings_, &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    settings_ = dialog.Settings();
    // The cast is unchecked, so every tab's widget must be a CodeWindow.
    for (int i = 0; i < window_.Tabs()->count(); ++i) Apply(*static_cast<CodeWindow*>(window_.Tabs()->widget(i)));
    // A failed write leaves the new settings in use.
    if (!WriteEditorSettings(settings_))
        QMessageBox::warning(&window_, QStringLiteral("Tavrolin"),
                             QStringLiteral("The options are in use now but could not be kept: %1 cannot be written.")
                                 .arg(QString::fromStdString(ProfileFilePath("workbench.ini").string())));
}

}  // namespace tavrolin::workbench
