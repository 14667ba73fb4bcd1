#pragma once

#include "platform/vbhost/FileCodeModule.h"
#include "platform/workbench/ModuleUndo.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPoint;

namespace tavrolin::workbench {

// Keeps an editor's text and caret and a code module in step. The module is the model: a user's
// edit in the editor goes into the module through its own line operations, a change made to
// the module (by an add-in) is shown at once and undoes in one step, and the editor's caret is
// the module's code pane selection both ways. Undo and Redo are the module's (see ModuleUndo),
// so that they give back its hidden lines too; the editor keeps no undo of its own.
class ModuleDocument : public QObject {
    Q_OBJECT
public:
    // `undo` is the module's, kept by the workbench; the document records into it while it lives.
    ModuleDocument(std::shared_ptr<vbhost::FileCodeModule> module, std::shared_ptr<ModuleUndo> undo,
                   QPlainTextEdit* editor);
    ~ModuleDocument() override;

    const std::shared_ptr<vbhost::FileCodeModule>& Module() const { return module_; }
    // Another view of the editor's document (a split window's other pane): its keys and context
    // menu undo the module too, and once active its caret is the module's code pane selection.
    void AddView(QPlainTextEdit* view);
    void SetActiveView(QPlainTextEdit* view);

    void Undo();
    void Redo();
    // The next edit in the editor is an undo step of its own, joined to no typing before it.
    void StartStep() { typingAt_ = -1; }
    // The module changes made directly until the events of this one are done undo together, as
    // a step of their own.
    void StartOwnStep();
    // The module changes made directly until the events of this one are done join the last undo
    // step (the typing they finish).
    void JoinLastStep();
    bool CanUndo() const { return undo_->CanUndo(); }
    bool CanRedo() const { return undo_->CanRedo(); }
    // The module's text is its file's now (see ModuleUndo::MarkSaved, ::ForgetSaved).
    void MarkSaved() { undo_->MarkSaved(); }
    void ForgetSaved() { undo_->ForgetSaved(); }
    // Undo or redo came back to the text of the file.
    bool AtSavedText() const { return undo_->AtSaved(); }

signals:
    // A user's edit in the editor went into the module: its lines (from 0) as the editor shows
    // them now. Before the ModuleChanged of it.
    void Edited(int firstLine, int lastLine);
    // After every change of the module, from either side.
    void ModuleChanged();
    // The module took its file's text again (before the ModuleChanged of it).
    void Reloaded();

protected:
    // The editor's Undo and Redo keys come here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Load();
    void FromEditor(int position, int removed, int added);
    void FromModule(const vbhost::ModuleChange& change);
    void CaretFromEditor();
    void CaretFromPane();
    void Revert(bool redo);
    void ShowContextMenu(const QPoint& at);
    QString LineText(std::int32_t line) const;

    std::shared_ptr<vbhost::FileCodeModule> module_;
    QPlainTextEdit* editor_;                // the active view
    std::vector<QPlainTextEdit*> views_;
    std::size_t listener_ = 0;
    int blocks_ = 1;                // the editor's block count after the last change
    bool applying_ = false;         // a change is being copied from one side to the other
    bool joinUndo_ = false;         // module changes within one event undo together
    bool reverting_ = false;        // an undo or redo is being made
    bool newStep_ = false;          // the editor's change being copied starts an undo step
    int typingAt_ = -1;             // the caret after typed characters that undo together, or -1
    int typingKind_ = 0;            // what they were: 1 inserted, -1 deleted
    std::shared_ptr<ModuleUndo> undo_;
};

}  // namespace tavrolin::workbench
