#include "platform/workbench/ModuleDocument.h"

#include "base/LineDiff.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::workbench {

namespace {

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string FromQString(const QString& text) { return text.toStdU16String(); }

// Every binding of Undo holds Ctrl or Alt: a key without them (most typing) is never looked up.
bool IsUndoKey(const QKeyEvent& key) {
    return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key.matches(QKeySequence::Undo);
}

// Ctrl+Y is not Redo here: it cuts the current line (see CodeWindow).
bool IsRedoKey(const QKeyEvent& key) {
    return key.keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

}  // namespace

ModuleDocument::ModuleDocument(std::shared_ptr<vbhost::FileCodeModule> module, std::shared_ptr<ModuleUndo> undo,
                               QPlainTextEdit* editor)
    : QObject(editor), module_(std::move(module)), editor_(editor), undo_(std::move(undo)) {
    undo_->SetViewed(true);
    editor_->document()->setUndoRedoEnabled(false);
    AddView(editor_);
    Load();
    listener_ = module_->AddChangeListener([this](const vbhost::ModuleChange& change) { FromModule(change); });
    module_->Caret().SetMoveListener([this] { CaretFromPane(); });
    connect(editor_->document(), &QTextDocument::contentsChange, this, &ModuleDocument::FromEditor);
    CaretFromPane();
}

void ModuleDocument::AddView(QPlainTextEdit* view) {
    views_.push_back(view);
    view->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        SetActiveView(view);
        ShowContextMenu(view->viewport()->mapToGlobal(at));
    });
    const auto caret = [this, view] {
        if (view == editor_) CaretFromEditor();
    };
    connect(view, &QPlainTextEdit::cursorPositionChanged, this, caret);
    connect(view, &QPlainTextEdit::selectionChanged, this, caret);
}

void ModuleDocument::SetActiveView(QPlainTextEdit* view) {
    if (view == editor_) return;
    editor_ = view;
    typingAt_ = -1;
    CaretFromEditor();
}

ModuleDocument::~ModuleDocument() {
    undo_->SetViewed(false);
    module_->RemoveChangeListener(listener_);
    module_->Caret().SetMoveListener(nullptr);
}

QString ModuleDocument::LineText(std::int32_t line) const { return ToQString(module_->Lines(line)); }

void ModuleDocument::Load() {
    const std::int32_t count = module_->CountOfLines();
    QString text;
    for (std::int32_t line = 1; line <= count; ++line) {
        if (line > 1) text += u'\n';
        text += LineText(line);
    }
    applying_ = true;
    editor_->document()->setPlainText(text);
    applying_ = false;
    blocks_ = editor_->document()->blockCount();
}

// The module's lines L..L+oldSpan-1 became the editor's blocks first..last.
void ModuleDocument::FromEditor(int position, int removed, int added) {
    if (applying_) return;
    QTextDocument& document = *editor_->document();
    const int blocks = document.blockCount();
    const int end = std::min(position + added, std::max(0, document.characterCount() - 1));
    const QTextBlock firstBlock = document.findBlock(position);
    const int first = firstBlock.blockNumber();
    const int last = std::max(first, document.findBlock(end).blockNumber());
    const int newSpan = last - first + 1;
    const int oldSpan = newSpan - (blocks - blocks_);
    // Characters typed one after another (the first may replace a selection), or deleted one at a
    // time in a line, undo together.
    const bool oneMore = blocks == blocks_ && (removed == 0) != (added == 0) && removed + added == 1;
    const int typing = added == 1 ? 1 : oneMore ? -1 : 0;
    const bool typingOn = oneMore && typing == typingKind_ && typingAt_ >= 0 &&
                          (position == typingAt_ || position + removed == typingAt_);
    blocks_ = blocks;
    const std::uint64_t revision = module_->Revision();
    // A new step, unless typing goes on; a signal that changes no line (a new colouring) leaves it.
    newStep_ = !typingOn;

    applying_ = true;
    const std::int32_t lines = module_->CountOfLines();
    if (lines == 0) {
        // An empty module shows as one empty block; typing into it makes its first lines.
        if (document.characterCount() > 1) {
            std::u16string text;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
                text += FromQString(block.text()) + u"\r\n";
            module_->InsertLines(1, text);
        }
    } else if (oldSpan == 1 && newSpan == 1 && first < lines) {
        // One line changed in place (typing): replaced where it stands, with no diff to make.
        std::u16string after = FromQString(firstBlock.text());
        if (module_->Lines(first + 1) != after) module_->ReplaceLine(first + 1, after);
    } else {
        std::vector<std::u16string> before;
        for (int i = 0; i < oldSpan && first + 1 + i <= lines; ++i) before.push_back(module_->Lines(first + 1 + i));
        std::vector<std::u16string> after;
        QTextBlock block = document.findBlockByNumber(first);
        for (int i = 0; i < newSpan && block.isValid(); ++i, block = block.next()) after.push_back(FromQString(block.text()));
        // Last hunk first, so that the line numbers of the earlier ones still hold. Changed lines
        // are replaced where they stand, so that the attributes after them stay with them.
        const std::vector<Hunk> hunks = DiffLines(before, after);
        for (auto hunk = hunks.rbegin(); hunk != hunks.rend(); ++hunk) {
            const std::int32_t base = first + 1 + static_cast<std::int32_t>(hunk->oldStart);
            const std::size_t common = std::min(hunk->oldCount, hunk->newCount);
            for (std::size_t k = 0; k < common; ++k)
                module_->ReplaceLine(base + static_cast<std::int32_t>(k), after[hunk->newStart + k]);
            if (hunk->newCount > common) {
                std::u16string text;
                for (std::size_t k = common; k < hunk->newCount; ++k) text += after[hunk->newStart + k] + u"\r\n";
                module_->InsertLines(base + static_cast<std::int32_t>(common), text);
            } else if (hunk->oldCount > common) {
                module_->DeleteLines(base + static_cast<std::int32_t>(common), static_cast<std::int32_t>(hunk->oldCount - common));
            }
        }
    }
    applying_ = false;
    if (module_->Revision() != revision) {
        typingAt_ = typing != 0 ? editor_->textCursor().position() : -1;
        typingKind_ = typing;
        joinUndo_ = false;  // an add-in's change after it is a step of its own
        emit Edited(first, last);
    }
    CaretFromEditor();
    emit ModuleChanged();
}

void ModuleDocument::FromModule(const vbhost::ModuleChange& change) {
    if (!applying_ && !reverting_) {
        typingAt_ = -1;
        if (!joinUndo_) {
            // What an add-in does in answer to one input undoes in one step.
            undo_->Cut();
            joinUndo_ = true;
            QTimer::singleShot(0, this, [this] { joinUndo_ = false; });
        }
    }
    if (applying_ && newStep_) {
        undo_->Cut();
        newStep_ = false;
    }
    undo_->Record(change);
    if (applying_) return;
    using Kind = vbhost::ModuleChange::Kind;
    if (change.kind == Kind::Attribute) {
        emit ModuleChanged();
        return;
    }
    if (change.kind == Kind::Reloaded) {
        Load();
        CaretFromPane();
        emit Reloaded();
        emit ModuleChanged();
        return;
    }
    QTextDocument& document = *editor_->document();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    applying_ = true;
    const std::int32_t lines = module_->CountOfLines();
    const int line = change.line - 1;  // from 0
    switch (change.kind) {
    case Kind::Inserted: {
        QString text;
        for (std::int32_t i = 0; i < change.count; ++i) {
            if (i > 0) text += u'\n';
            text += LineText(change.line + i);
        }
        const std::int32_t before = lines - change.count;
        if (before == 0) {
            cursor.select(QTextCursor::Document);
            cursor.insertText(text);
        } else if (line >= before) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(u'\n' + text);
        } else {
            cursor.setPosition(document.findBlockByNumber(line).position());
            cursor.insertText(text + u'\n');
        }
        break;
    }
    case Kind::Deleted: {
        const QTextBlock firstBlock = document.findBlockByNumber(line);
        const QTextBlock after = document.findBlockByNumber(line + change.count);
        if (after.isValid()) {
            cursor.setPosition(firstBlock.position());
            cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
        } else if (line > 0) {
            cursor.setPosition(document.findBlockByNumber(line - 1).position() +
                               document.findBlockByNumber(line - 1).length() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        } else {
            cursor.select(QTextCursor::Document);
        }
        cursor.removeSelectedText();
        break;
    }
    case Kind::Replaced: {
        const QTextBlock block = document.findBlockByNumber(line);
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(LineText(change.line));
        break;
    }
    default: break;
    }
    cursor.endEditBlock();
    applying_ = false;
    blocks_ = document.blockCount();
    CaretFromPane();
    emit ModuleChanged();
}

void ModuleDocument::StartOwnStep() {
    typingAt_ = -1;
    joinUndo_ = false;
}

void ModuleDocument::JoinLastStep() {
    typingAt_ = -1;
    joinUndo_ = true;
    QTimer::singleShot(0, this, [this] { joinUndo_ = false; });
}

void ModuleDocument::Undo() { Revert(false); }

void ModuleDocument::Redo() { Revert(true); }

void ModuleDocument::Revert(bool redo) {
    std::optional<UndoPlace> place;
    {
        const QScopedValueRollback<bool> reverting(reverting_, true);
        place = redo ? undo_->Redo() : undo_->Undo();
    }
    typingAt_ = -1;
    joinUndo_ = false;
    if (!place) return;
    module_->Caret().SetSelection(place->line, place->column, place->line, place->column);
    CaretFromPane();
}

bool ModuleDocument::eventFilter(QObject* watched, QEvent* event) {
    const auto view = std::find(views_.begin(), views_.end(), watched);
    if (view == views_.end()) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto& key = static_cast<QKeyEvent&>(*event);
        const bool undo = IsUndoKey(key);
        if (!undo && !IsRedoKey(key)) return false;
        // Taken here, before the window's shortcut or the editor's own handling.
        key.accept();
        if (event->type() != QEvent::KeyPress) return true;
        SetActiveView(*view);
        Revert(!undo);
        return true;
    }
    default: return false;
    }
}

void ModuleDocument::ShowContextMenu(const QPoint& at) {
    const std::unique_ptr<QMenu> menu(editor_->createStandardContextMenu());
    // The editor's own items would undo its text only.
    for (QAction* action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo")) continue;
        action->disconnect();
        action->setEnabled(undo ? CanUndo() : CanRedo());
        connect(action, &QAction::triggered, this, [this, undo] { Revert(!undo); });
    }
    menu->exec(at);
}

void ModuleDocument::CaretFromEditor() {
    if (applying_) return;
    const QTextCursor cursor = editor_->textCursor();
    if (cursor.position() != typingAt_) typingAt_ = -1;
    QTextDocument& document = *editor_->document();
    const auto at = [&](int position, std::int32_t& line, std::int32_t& column) {
        const QTextBlock block = document.findBlock(position);
        line = block.blockNumber() + 1;
        column = position - block.position() + 1;
    };
    std::int32_t startLine = 1, startColumn = 1, endLine = 1, endColumn = 1;
    at(cursor.selectionStart(), startLine, startColumn);
    at(cursor.selectionEnd(), endLine, endColumn);
    applying_ = true;
    module_->Caret().SetSelection(startLine, startColumn, endLine, endColumn);
    applying_ = false;
}

void ModuleDocument::CaretFromPane() {
    if (applying_) return;
    std::int32_t startLine = 1, startColumn = 1, endLine = 1, endColumn = 1;
    module_->Caret().GetSelection(startLine, startColumn, endLine, endColumn);
    QTextDocument& document = *editor_->document();
    const auto position = [&](std::int32_t line, std::int32_t column) {
        const QTextBlock block = document.findBlockByNumber(std::clamp(line, 1, document.blockCount()) - 1);
        return block.position() + std::clamp(column - 1, 0, block.length() - 1);
    };
    QTextCursor cursor(&document);
    cursor.setPosition(position(startLine, startColumn));
    cursor.setPosition(position(endLine, endColumn), QTextCursor::KeepAnchor);
    applying_ = true;
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
    applying_ = false;
}

}  // namespace tavrolin::workbench
