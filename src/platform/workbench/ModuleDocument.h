#pragma once

#include "platform/vbhost/FileCodeModule.h"

#include <QObject>

#include <cstddef>
#include <memory>

class QPlainTextEdit;

namespace tavrolin::workbench {

// Keeps an editor's text and caret and a code module in step. The module is the model: a user's
// edit in the editor goes into the module through its own line operations, a change made to
// the module (by an add-in) is shown at once and undoes in one step, and the editor's caret is
// the module's code pane selection both ways.
class ModuleDocument : public QObject {
    Q_OBJECT
public:
    ModuleDocument(std::shared_ptr<vbhost::FileCodeModule> module, QPlainTextEdit* editor);
    ~ModuleDocument() override;

    const std::shared_ptr<vbhost::FileCodeModule>& Module() const { return module_; }

signals:
    // After every change of the module, from either side.
    void ModuleChanged();

private:
    void Load();
    void FromEditor(int position, int removed, int added);
    void FromModule(const vbhost::ModuleChange& change);
    void CaretFromEditor();
    void CaretFromPane();
    QString LineText(std::int32_t line) const;

    std::shared_ptr<vbhost::FileCodeModule> module_;
    QPlainTextEdit* editor_;
    std::size_t listener_ = 0;
    int blocks_ = 1;                // the editor's block count after the last change
    bool applying_ = false;         // a change is being copied from one side to the other
    bool joinUndo_ = false;         // module changes within one event undo together
};

}  // namespace tavrolin::workbench
