#pragma once

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/Bookmarks.h"
#include "platform/workbench/CodeLists.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QTimer;

namespace tavrolin::workbench {

class CodeEditor;
class ModuleDocument;
class ModuleUndo;

// One code window: above the text the Object list ("(General)", the module's object, a form's
// controls) and the Procedure list of the object chosen ("(Declarations)" and the procedures for
// (General), the events for an object, those with a procedure in bold). Both follow the caret;
// picking a procedure moves the caret to its heading, picking an event without one creates it.
class CodeWindow : public QWidget {
    Q_OBJECT
public:
    // `undo` is the module's (see ModuleHistories).
    CodeWindow(std::shared_ptr<vbhost::FileComponent> component, std::shared_ptr<ModuleUndo> undo,
               QWidget* parent = nullptr);
    ~CodeWindow() override;

    const std::shared_ptr<vbhost::FileComponent>& Component() const { return component_; }
    CodeEditor* Editor() const { return editor_; }
    QComboBox* Objects() const { return objects_; }
    QComboBox* Procedures() const { return procedures_; }

    // Moves the caret to column 1 of that code line and shows it.
    void GoToLine(int line);
    // Puts the caret in the procedure of that object's event (an empty name: the module's own
    // object), creating it as picking it from the Procedure list does; false when the object or
    // the event is not in the lists.
    bool GoToEvent(const QString& object, const QString& event);
    // Brings the procedure list and its selection up to date now rather than once typing pauses.
    void RefreshNow();
    // The module's Undo and Redo (the editor's keys for them come to the same).
    void Undo();
    void Redo();
    // The module differs from its file: changed since read or saved, and not undone back to it.
    bool HasUnsavedChanges() const;
    // The module was just written to its file.
    void MarkSaved();
    // Before the window closes: a module undone back to its file's text counts as saved.
    void SettleSavedState();
    // Editing as VB6 programmers expect: Ctrl+Y cuts the caret's line, Ctrl+Up and Ctrl+Down
    // go to the previous and next procedure, Tab and Shift+Tab indent and outdent the selected
    // lines. Each edit is one undo step.
    void CutLine();
    void PreviousProcedure();
    void NextProcedure();
    void Indent();
    void Outdent();
    void CommentBlock();
    void UncommentBlock();

    // Bookmarks (Ctrl+B toggles the caret's line's, Ctrl+Shift+PgDn and Ctrl+Shift+PgUp go to the
    // next and previous round the module, Ctrl+Shift+B clears them); shown in the gutter.
    void ToggleBookmark();
    void NextBookmark();
    void PreviousBookmark();
    void ClearBookmarks();
    const Bookmarks& Marks() const { return bookmarks_; }

    // The first and last line of the caret's procedure, or of the declarations above them.
    std::pair<std::int32_t, std::int32_t> ProcedureLines();
    // Selects `length` characters of a code line from column `start` (from 0) and shows them.
    void SelectText(std::int32_t line, qsizetype start, qsizetype length);
    // The selection replaced by `text`, as one undo step.
    void ReplaceSelection(const QString& text);
    // Each of those lines given its new text, all in one undo step.
    void ReplaceLines(const std::vector<std::pair<std::int32_t, QString>>& lines);

signals:
    void ModuleChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Replaces the selected lines (the caret's line when none) by what `edit` makes of them and
    // selects them whole.
    void EditSelectedLines(QStringList (*edit)(const QStringList&));
    // The heading line the caret's procedure starts at, or the caret's line outside procedures.
    int CurrentHeading();
    void RefreshProcedures();
    void FollowCaret();
    // Lists the procedures of that object (-1: General).
    void ShowObject(int object);
    void ObjectPicked(int index);
    void ProcedurePicked(int index);
    // Adds an empty event procedure at the end of the module and puts the caret in it.
    void CreateProcedure(const QString& heading);

    std::shared_ptr<vbhost::FileComponent> component_;
    CodeEditor* editor_;
    QComboBox* objects_;
    QComboBox* procedures_;
    ModuleDocument* document_;
    QTimer* refresh_;  // the list is brought up to date once typing pauses
    std::vector<std::int32_t> headings_;  // the heading line of every procedure, ascending
    std::vector<vbhost::ProcedureEntry> procedureList_;
    std::vector<CodeObject> objectList_;  // the Object list after "(General)"
    std::vector<CodeListItem> items_;     // the Procedure list
    int shownObject_ = -1;                // whose procedures it lists: -1 General
    bool objectsStale_ = true;            // the header is to be read for the Object list
    bool listStale_ = true;
    Bookmarks bookmarks_;
    std::size_t marksListener_ = 0;
};

}  // namespace tavrolin::workbench
