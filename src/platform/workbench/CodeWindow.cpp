#include "platform/workbench/CodeWindow.h"

#include "base/VbError.h"

#include "platform/workbench/BlockEdit.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/ModuleDocument.h"
#include "platform/workbench/VbHighlighter.h"

#include <QComboBox>
#include <QKeyEvent>

#include <algorithm>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

QString KindSuffix(vbide::vbext_ProcKind kind) {
    switch (kind) {
    case vbide::vbext_pk_Get: return QStringLiteral(" [Property Get]");
    case vbide::vbext_pk_Let: return QStringLiteral(" [Property Let]");
    case vbide::vbext_pk_Set: return QStringLiteral(" [Property Set]");
    default: return {};
    }
}

constexpr int kLineRole = Qt::UserRole;

}  // namespace

CodeWindow::CodeWindow(std::shared_ptr<vbhost::FileComponent> component, QWidget* parent)
    : QWidget(parent),
      component_(std::move(component)),
      editor_(new CodeEditor(this)),
      procedures_(new QComboBox(this)),
      refresh_(new QTimer(this)) {
    setObjectName(QStringLiteral("CodeWindow"));
    editor_->setObjectName(QStringLiteral("CodeEditor"));
    procedures_->setObjectName(QStringLiteral("ProcedureList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(procedures_);
    layout->addWidget(editor_);
    auto* highlighter = new VbHighlighter(editor_->document(), editor_->Colours());
    connect(editor_, &CodeEditor::ColoursChanged, highlighter,
            [this, highlighter] { highlighter->SetColours(editor_->Colours()); });
    document_ = new ModuleDocument(component_->Module(), editor_);
    if (component_->HasUnsavedChanges()) document_->ForgetSaved();

    refresh_->setSingleShot(true);
    refresh_->setInterval(150);
    connect(refresh_, &QTimer::timeout, this, &CodeWindow::RefreshNow);
    connect(document_, &ModuleDocument::ModuleChanged, this, [this] {
        listStale_ = true;
        refresh_->start();
        emit ModuleChanged();
    });
    connect(editor_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!listStale_) FollowCaret();
        else refresh_->start();
    });
    connect(procedures_, &QComboBox::activated, this, &CodeWindow::ProcedurePicked);
    editor_->installEventFilter(this);
    RefreshProcedures();
    FollowCaret();
}

void CodeWindow::RefreshNow() {
    refresh_->stop();
    if (listStale_) RefreshProcedures();
    FollowCaret();
}

void CodeWindow::RefreshProcedures() {
    const QSignalBlocker blocker(procedures_);
    procedures_->clear();
    procedures_->addItem(QStringLiteral("(Declarations)"), 1);
    headings_.clear();
    const std::vector<vbhost::ProcedureEntry> list = component_->Module()->ProcedureList();
    QStringList names;
    names.reserve(static_cast<qsizetype>(list.size()));
    for (const vbhost::ProcedureEntry& entry : list) {
        names << QString::fromStdU16String(entry.name) + KindSuffix(entry.kind);
        headings_.push_back(entry.headingLine);
    }
    procedures_->addItems(names);
    for (std::size_t i = 0; i < list.size(); ++i)
        procedures_->setItemData(static_cast<int>(i + 1), list[i].headingLine, kLineRole);
    listStale_ = false;
}

void CodeWindow::FollowCaret() {
    const int line = editor_->textCursor().blockNumber() + 1;
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    const std::u16string name = component_->Module()->ProcOfLine(line, kind);
    int index = 0;
    if (!name.empty()) {
        // The procedure's heading, found among the listed ones by line.
        const std::int32_t heading = component_->Module()->ProcBodyLine(name, kind);
        const auto found = std::lower_bound(headings_.begin(), headings_.end(), heading);
        if (found != headings_.end() && *found == heading) index = static_cast<int>(found - headings_.begin()) + 1;
    }
    const QSignalBlocker blocker(procedures_);
    procedures_->setCurrentIndex(index);
}

void CodeWindow::ProcedurePicked(int index) {
    if (listStale_) RefreshProcedures();
    GoToLine(procedures_->itemData(index, kLineRole).toInt());
    editor_->setFocus();
}

void CodeWindow::GoToLine(int line) {
    QTextBlock block = editor_->document()->findBlockByNumber(std::clamp(line, 1, editor_->blockCount()) - 1);
    QTextCursor cursor(block);
    editor_->setTextCursor(cursor);
    editor_->centerCursor();
}

void CodeWindow::Undo() { document_->Undo(); }

void CodeWindow::Redo() { document_->Redo(); }

bool CodeWindow::HasUnsavedChanges() const { return component_->HasUnsavedChanges() && !document_->AtSavedText(); }

void CodeWindow::MarkSaved() { document_->MarkSaved(); }

void CodeWindow::SettleSavedState() {
    if (!component_->HasUnsavedChanges() || !document_->AtSavedText()) return;
    try {
        component_->RestoreSaved(component_->Module()->Serialize());
    } catch (const VbError&) {
        // Left marked modified: saving it writes the same bytes.
    }
}

bool CodeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    const QKeyCombination combination = key.keyCombination();
    void (CodeWindow::*command)() = nullptr;
    if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Y)) command = &CodeWindow::CutLine;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Up)) command = &CodeWindow::PreviousProcedure;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Down)) command = &CodeWindow::NextProcedure;
    else if (combination == QKeyCombination(Qt::SHIFT | Qt::Key_Backtab) || key.key() == Qt::Key_Backtab)
        command = &CodeWindow::Outdent;
    else if (combination == QKeyCombination(Qt::Key_Tab)) {
        // Tab indents lines only when the selection reaches over more than one.
        const QTextCursor cursor = editor_->textCursor();
        const QTextDocument& document = *editor_->document();
        if (cursor.hasSelection() &&
            document.findBlock(cursor.selectionStart()) != document.findBlock(cursor.selectionEnd()))
            command = &CodeWindow::Indent;
    }
    if (!command) return false;
    // Taken here, before the window's shortcuts or the editor's own handling.
    event->accept();
    if (event->type() == QEvent::KeyPress) (this->*command)();
    return true;
}

void CodeWindow::CutLine() {
    QTextCursor cursor = editor_->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::StartOfBlock);
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
        // The last line: the line end before it goes with it, unless it is the only line.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        if (cursor.block().previous().isValid()) {
            const int end = cursor.position();
            cursor.setPosition(cursor.block().previous().position() + cursor.block().previous().length() - 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
    }
    if (!cursor.hasSelection()) return;
    document_->StartStep();
    editor_->setTextCursor(cursor);
    editor_->cut();
    document_->StartStep();
}

int CodeWindow::CurrentHeading() {
    const int line = editor_->textCursor().blockNumber() + 1;
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    const std::u16string name = component_->Module()->ProcOfLine(line, kind);
    return name.empty() ? line : std::min(line, component_->Module()->ProcBodyLine(name, kind));
}

void CodeWindow::PreviousProcedure() {
    RefreshNow();
    const int heading = CurrentHeading();
    const auto found = std::lower_bound(headings_.begin(), headings_.end(), heading);
    if (found != headings_.begin()) GoToLine(*(found - 1));
}

void CodeWindow::NextProcedure() {
    RefreshNow();
    const int line = editor_->textCursor().blockNumber() + 1;
    const auto found = std::upper_bound(headings_.begin(), headings_.end(), line);
    if (found != headings_.end()) GoToLine(*found);
}

void CodeWindow::Indent() { EditSelectedLines(&IndentLines); }

void CodeWindow::Outdent() { EditSelectedLines(&OutdentLines); }

void CodeWindow::CommentBlock() { EditSelectedLines(&CommentLines); }

void CodeWindow::UncommentBlock() { EditSelectedLines(&UncommentLines); }

void CodeWindow::EditSelectedLines(QStringList (*edit)(const QStringList&)) {
    const QTextCursor selection = editor_->textCursor();
    QTextDocument& document = *editor_->document();
    const QTextBlock first = document.findBlock(selection.selectionStart());
    QTextBlock last = document.findBlock(selection.selectionEnd());
    // A selection ending at the start of a line leaves that line out.
    if (last != first && selection.selectionEnd() == last.position()) last = last.previous();
    QStringList lines;
    for (QTextBlock block = first;; block = block.next()) {
        lines << block.text();
        if (block == last) break;
    }
    const QStringList edited = edit(lines);
    if (edited == lines) return;
    const int start = first.position();
    const int firstNumber = first.blockNumber();
    QTextCursor cursor(&document);
    cursor.setPosition(start);
    cursor.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    document_->StartStep();
    cursor.beginEditBlock();
    cursor.insertText(edited.join(u'\n'));
    cursor.endEditBlock();
    document_->StartStep();
    cursor.setPosition(start);
    const QTextBlock end = document.findBlockByNumber(firstNumber + static_cast<int>(edited.size()) - 1);
    cursor.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
}

bool CodeWindow::FindNext(const QString& text) {
    if (text.isEmpty()) return false;
    if (editor_->find(text)) return true;
    const QTextCursor kept = editor_->textCursor();
    editor_->moveCursor(QTextCursor::Start);
    if (editor_->find(text)) return true;
    editor_->setTextCursor(kept);
    return false;
}

}  // namespace tavrolin::workbench
