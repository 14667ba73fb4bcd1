/*
 * Takes the caret from a name to its declaration and back again. GoToDefinition cuts the word and
 * its qualifier out of the caret's line, asks the index for matches, lets the user choose among
 * several, and has Show open the target. The position left is pushed on a stack once Show
 * succeeds, and GoBack pops from that stack. DeclaredName uses the same index without moving
 * anything.
 */
#include "platform/workbench/DefinitionJump.h"

#include "base/AnsiCodePage.h"
#include "vbtext/Lexer.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/MessageText.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

// Limits the stack of positions to go back to; past it the oldest is dropped.
constexpr std::size_t kMostPositions = 100;

QString KindText(DeclarationKind kind) {
    switch (kind) {
    case DeclarationKind::Procedure: return QStringLiteral("procedure");
    case DeclarationKind::Property: return QStringLiteral("property");
    case DeclarationKind::Variable: return QStringLiteral("variable");
    case DeclarationKind::Constant: return QStringLiteral("constant");
    case DeclarationKind::Type: return QStringLiteral("type");
    case DeclarationKind::Enum: return QStringLiteral("enum");
    }
    return {};
}

bool IsWord(QChar c) { return vbtext::IsWordChar(c.unicode()); }

// The word the caret is in or just after, and the word before a '.' in front of it.
std::pair<QString, QString> WordAt(const QString& text, int caret) {
    // For `Module1.Total` with the caret at 10, start moves back to 8 and end on to 13, giving
    // `Total`. The dot at 7 then leads to the qualifier `Module1`, taken from columns 0 to 6. A
    // dot with no word before it leaves the qualifier empty, which searches as an unqualified
    // name.
    int start = caret;
    while (start > 0 && IsWord(text[start - 1])) --start;
    int end = caret;
    while (end < text.size() && IsWord(text[end])) ++end;
    QString qualifier;
    if (start > 0 && text[start - 1] == u'.') {
        int before = start - 1;
        while (before > 0 && IsWord(text[before - 1])) --before;
        qualifier = text.mid(before, start - 1 - before);
    }
    return {text.mid(start, end - start), qualifier};
}

}  // namespace

// The window is the QObject parent and so deletes this object.
DefinitionJump::DefinitionJump(WorkbenchWindow& window) : QObject(&window), window_(window) {}

void DefinitionJump::GoToDefinition() {
    CodeWindow* code = window_.ActiveCodeWindow();
    if (!code || !window_.Host().Project()) return;
    const QTextCursor caret = code->Editor()->textCursor();
    const auto [word, qualifier] = WordAt(caret.block().text(), caret.positionInBlock());
    // Blocks count from 0, the index's lines from 1.
    const std::int32_t line = caret.blockNumber() + 1;
    std::vector<Definition> found;
    // The empty check must come first, as front() needs a character. A skipped look-up leaves
    // `found` empty and ends in the same message as an unknown name.
    if (!word.isEmpty() && !word.front().isDigit())
        found = index_.Find(*window_.Host().Project(), *code->Component(), line, word.toStdU16String(),
                            qualifier.toStdU16String());
    if (found.empty()) {
        window_.statusBar()->showMessage(QStringLiteral("Identifier under cursor is not recognized"), 5000);
        return;
    }
    const std::optional<std::size_t> chosen = found.size() == 1 ? std::optional<std::size_t>(0) : Choose(found);
    if (!chosen) return;
    // Taken before Show, which may open another window and moves the caret. A cancelled choice or
    // a failed Show leaves the stack as it was.
    const Position here{code->Component(), line, caret.positionInBlock()};
    const Definition& definition = found[*chosen];
    if (!Show(definition.component, definition.declaration.line, definition.declaration.column)) return;
    back_.push_back(here);
    if (back_.size() > kMostPositions) back_.erase(back_.begin());
}

// Looks the name up without a qualifier and takes the first match, so a local wins over a
// module-level declaration, and that over one in another module. No open project or no match gives
// nullopt.
std::optional<std::u16string> DefinitionJump::DeclaredName(const vbhost::FileComponent& from, std::int32_t line,
                                                           std::u16string_view name) {
    if (!window_.Host().Project()) return std::nullopt;
    const std::vector<Definition> found = index_.Find(*window_.Host().Project(), from, line, name);
    if (found.empty()) return std::nullopt;
    return DecodeAnsi(found.front().declaration.name);
}

// Each position is popped before it is tried, so the loop ends. One whose component is gone or
// whose window does not open is dropped, and the next older one is tried.
void DefinitionJump::GoBack() {
    while (!back_.empty()) {
        const Position position = back_.back();
        back_.pop_back();
        if (const auto component = position.component.lock(); component && Show(component, position.line, position.column))
            return;
    }
}

bool DefinitionJump::Show(const std::shared_ptr<vbhost::FileComponent>& component, std::int32_t line,
                          std::int32_t column) {
    CodeWindow* code = window_.OpenCodeWindow(component);
    if (!code) return false;
    // A length of 0 places the caret without selecting anything.
    code->SelectText(line, column, 0);
    code->Editor()->setFocus();
    return true;
}

std::optional<std::size_t> DefinitionJump::Choose(const std::vector<Definition>& definitions) {
    QDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("DefinitionList"));
    dialog.setWindowTitle(QStringLiteral("Definitions"));
    auto* list = new QListWidget(&dialog);
    list->setAccessibleName(QStringLiteral("Definitions"));
    for (const Definition& definition : definitions)
        list->addItem(ShownName(definition.component->Name()) + u'.' +
                      QString::fromStdU16String(DecodeAnsi(definition.declaration.name)) + QStringLiteral(" (") +
                      KindText(definition.declaration.kind) + QStringLiteral(", line ") +
                      QString::number(definition.declaration.line) + u')');
    list->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row, as by a double-click or Enter, accepts the dialog just as OK does.
    connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    list->setFocus();
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

}  // namespace tavrolin::workbench
