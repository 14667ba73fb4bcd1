#pragma once

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/Bookmarks.h"
#include "platform/workbench/CodeLists.h"
#include "platform/workbench/EditorSettings.h"

#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QSplitter;
class QTimer;
class QToolButton;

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
    // The pane being edited: the one that last had the keyboard's focus.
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

    // Procedure View shows only the caret's procedure (or the declarations) and follows the caret
    // to the next; Full Module View shows the whole module with a line above each procedure. The
    // two buttons at the left of the horizontal scroll bar switch between them.
    void SetProcedureView(bool on);
    bool InProcedureView() const { return procedureView_; }
    QToolButton* ProcedureViewButton() const { return procedureButton_; }
    QToolButton* FullModuleViewButton() const { return fullButton_; }
    // Split: a second pane over the same text, each with its own caret and scroll position; the
    // split bar above the vertical scroll bar makes it, the bar between the panes dragged to an
    // end takes it away.
    void Split(bool on);
    bool IsSplit() const;
    CodeEditor* FirstPane() const { return first_; }
    CodeEditor* SecondPane() const { return second_; }
    QSplitter* Panes() const { return panes_; }

    // Pretty listing: a line the caret leaves after it was edited gets the VB spelling of its
    // keywords and the declared spelling of its names (see PrettyListing), and the module's uses
    // of the names it declares take their new spelling, all in the undo step of the typing. On
    // unless turned off.
    using DeclaredNames = std::function<std::optional<std::u16string>(std::int32_t line, std::u16string_view name)>;
    void SetPrettyListing(bool on) { settings_.prettyListing = prettyListing_ = on; }
    bool PrettyListing() const { return prettyListing_; }
    // The font, colours and pretty listing chosen in Tools > Options.
    void ApplySettings(const EditorSettings& settings);
    // Where names are looked up: the declaration a name at that line refers to.
    void SetDeclaredNames(DeclaredNames names) { declaredNames_ = std::move(names); }
    // Lists that line (from 1) with the rest of its logical line now.
    void PrettyList(std::int32_t line);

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
    // RefreshNow once typing pauses; a key costs no new timer when one runs already.
    void RefreshSoon();
    // Lists the procedures of that object (-1: General).
    void ShowObject(int object);
    void ObjectPicked(int index);
    void ProcedurePicked(int index);
    // Adds an empty event procedure at the end of the module and puts the caret in it.
    void CreateProcedure(const QString& heading);
    // The caret moved in the active pane: a line left after an edit is listed once events are done.
    void CaretMoved();
    // The connections every pane has.
    void Attach(CodeEditor* pane);
    void Activate(CodeEditor* pane);
    // The lines shown (Procedure View: again, or when the caret left them) and the separators
    // (Full Module View) brought up to date.
    void ApplyView(bool again);

    std::shared_ptr<vbhost::FileComponent> component_;
    CodeEditor* first_;
    CodeEditor* second_ = nullptr;  // made with the first split
    CodeEditor* editor_;            // the active one of the two
    QSplitter* panes_;
    QToolButton* procedureButton_;
    QToolButton* fullButton_;
    bool procedureView_ = false;
    std::pair<std::int32_t, std::int32_t> shownLines_{0, 0};  // in Procedure View; 0: all
    bool prettyListing_ = true;
    EditorSettings settings_;
    DeclaredNames declaredNames_;
    int lineEntered_ = -1;  // the caret's line (from 0)
    // The lines (from 0) of the user's last edit, while no other change came after it.
    std::pair<int, int> edited_{-1, -1};
    bool editing_ = false;  // the module change being told is the user's edit
    QComboBox* objects_;
    QComboBox* procedures_;
    ModuleDocument* document_;
    QTimer* refresh_;  // the list is brought up to date once typing pauses
    std::chrono::steady_clock::time_point refreshDue_;  // 150 ms after the last change or caret move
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
