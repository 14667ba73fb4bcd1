#pragma once

#include "platform/workbench/EditorSettings.h"

#include <QObject>

namespace tavrolin::workbench {

class CodeWindow;
class WorkbenchWindow;

// The workbench's editor settings: read from workbench.ini at start, given to every code window,
// changed in Tools > Options and written back.
class EditorOptions : public QObject {
    Q_OBJECT
public:
    explicit EditorOptions(WorkbenchWindow& window);

    const EditorSettings& Settings() const { return settings_; }
    void Apply(CodeWindow& code) const;
    // Tools > Options: on OK the settings go to the file and to every open code window.
    void Show();

private:
    WorkbenchWindow& window_;
    EditorSettings settings_;
};

}  // namespace tavrolin::workbench
