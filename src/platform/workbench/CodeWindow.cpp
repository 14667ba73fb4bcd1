#include "platform/workbench/CodeWindow.h"

#include "base/AnsiCodePage.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"

#include "platform/workbench/BlockEdit.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeListBox.h"
#include "platform/workbench/MessageText.h"
#include "platform/workbench/ModuleDocument.h"
#include "platform/workbench/NamedComboBoxAccessible.h"
#include "platform/workbench/PrettyListing.h"
#include "platform/workbench/ProcedureView.h"
#include "platform/workbench/SplitBar.h"
#include "platform/workbench/VbHighlighter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tavrolin::workbench {

CodeWindow::CodeWindow(std::shared_ptr<vbhost::FileComponent> component, std::shared_ptr<ModuleUndo> undo,
                       QWidget* parent)
    : QWidget(parent),
      component_(std::move(component)),
      first_(new CodeEditor(this)),
      editor_(first_),
      panes_(new QSplitter(Qt::Vertical, this)),
      procedureButton_(new QToolButton(this)),
      fullButton_(new QToolButton(this)),
      objects_(new CodeListBox(this)),
      procedures_(new CodeListBox(this)),
      refresh_(new QTimer(this)) {
    setObjectName(QStringLiteral("CodeWindow"));
    editor_->setObjectName(QStringLiteral("CodeEditor"));
    editor_->setAccessibleName(QStringLiteral("Code - ") + ShownName(component_->Name()));
    NameForAssistiveTechnology(*objects_);
    NameForAssistiveTechnology(*procedures_);
    objects_->setObjectName(QStringLiteral("ObjectList"));
    procedures_->setObjectName(QStringLiteral("ProcedureList"));
    objects_->setAccessibleName(QStringLiteral("Object"));
    procedures_->setAccessibleName(QStringLiteral("Procedure"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* lists = new QHBoxLayout;
    lists->setSpacing(2);
    lists->addWidget(objects_, 1);
    lists->addWidget(procedures_, 1);
    layout->addLayout(lists);
    panes_->setObjectName(QStringLiteral("Panes"));
    panes_->setChildrenCollapsible(true);
    panes_->addWidget(first_);
    layout->addWidget(panes_);
    // A pane dragged shut ends the split.
    connect(panes_, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = panes_->sizes();
        if (sizes.size() == 2 && (sizes[0] == 0 || sizes[1] == 0)) Split(false);
    });

    // The view buttons at the left of the horizontal scroll bar.
    auto* buttons = new QWidget(this);
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(0);
    auto* group = new QButtonGroup(buttons);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (auto [button, name, text] : {std::tuple{procedureButton_, "ProcedureViewButton", "Procedure View"},
                                      std::tuple{fullButton_, "FullModuleViewButton", "Full Module View"}}) {
        button->setParent(buttons);
        button->setObjectName(QLatin1String(name));
        button->setText(text == QLatin1String("Procedure View") ? QStringLiteral("\u25AD") : QStringLiteral("\u2630"));
        button->setToolTip(QLatin1String(text));
        button->setAccessibleName(QLatin1String(text));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(extent + 4, extent);
        group->addButton(button);
        buttonsLayout->addWidget(button);
    }
    fullButton_->setChecked(true);
    connect(procedureButton_, &QToolButton::clicked, this, [this] { SetProcedureView(true); });
    connect(fullButton_, &QToolButton::clicked, this, [this] { SetProcedureView(false); });
    first_->addScrollBarWidget(buttons, Qt::AlignLeft);
    auto* splitBar = new SplitBar(this);
    first_->addScrollBarWidget(splitBar, Qt::AlignTop);
    connect(splitBar, &SplitBar::DoubleClicked, this, [this] { Split(true); });
    connect(splitBar, &SplitBar::Dropped, this, [this](int globalY) {
        const int y = panes_->mapFromGlobal(QPoint(0, globalY)).y();
        if (y <= 0 || y >= panes_->height()) return;
        Split(true);
        panes_->setSizes({y, panes_->height() - y});
    });

    auto* highlighter = new VbHighlighter(first_->document(), first_->Colours());
    connect(first_, &CodeEditor::ColoursChanged, highlighter,
            [this, highlighter] { highlighter->SetColours(first_->Colours()); });
    document_ = new ModuleDocument(component_->Module(), std::move(undo), first_);

    refresh_->setSingleShot(true);
    connect(refresh_, &QTimer::timeout, this, [this] {
        using namespace std::chrono;
        const auto left = ceil<milliseconds>(refreshDue_ - steady_clock::now());
        if (left > 0ms) refresh_->start(left);
        else RefreshNow();
    });
    // Edits never reach the header: its controls are read again only with the file.
    connect(document_, &ModuleDocument::Reloaded, this, [this] {
        objectsStale_ = true;
        shownLines_ = {0, 0};  // the text came anew, every line shown
    });
    connect(document_, &ModuleDocument::Edited, this, [this](int first, int last) {
        edited_ = {first, last};
        editing_ = true;
    });
    connect(document_, &ModuleDocument::ModuleChanged, this, [this] {
        // Any other change (an undo, an add-in's) leaves no line to list.
        if (!std::exchange(editing_, false)) edited_ = {-1, -1};
        listStale_ = true;
        RefreshSoon();
        emit ModuleChanged();
    });
    Attach(first_);
    connect(objects_, &QComboBox::activated, this, &CodeWindow::ObjectPicked);
    connect(procedures_, &QComboBox::activated, this, &CodeWindow::ProcedurePicked);
    marksListener_ = component_->Module()->AddChangeListener([this](const vbhost::ModuleChange& change) {
        if (!bookmarks_.Follow(change)) return;
        first_->SetBookmarks(bookmarks_.Lines());
        if (second_) second_->SetBookmarks(bookmarks_.Lines());
    });
    RefreshProcedures();
    FollowCaret();
    CaretMoved();
}

CodeWindow::~CodeWindow() { component_->Module()->RemoveChangeListener(marksListener_); }

void CodeWindow::Attach(CodeEditor* pane) {
    connect(pane, &QPlainTextEdit::cursorPositionChanged, this, [this, pane] {
        if (pane != editor_) return;
        CaretMoved();
        if (procedureView_) ApplyView(false);
        if (!listStale_) FollowCaret();
        else RefreshSoon();
    });
    pane->installEventFilter(this);
}

void CodeWindow::Activate(CodeEditor* pane) {
    if (pane == editor_) return;
    editor_ = pane;
    document_->SetActiveView(pane);
    CaretMoved();
    if (procedureView_) ApplyView(false);
    FollowCaret();
}

void CodeWindow::CaretMoved() {
    const int line = editor_->textCursor().blockNumber();
    if (line == lineEntered_) return;
    const int left = std::exchange(lineEntered_, line);
    if (!prettyListing_ || left < edited_.first || left > edited_.second) return;
    // After the edit's own events, which may still be putting it into the module.
    QTimer::singleShot(0, this, [this, left] {
        if (left >= edited_.first && left <= edited_.second) PrettyList(left + 1);
    });
}

namespace {

// The last line (from 1) of the logical line that starts at `first`.
std::int32_t LogicalLineEnd(const vbhost::ModuleText& text, std::int32_t count, std::int32_t first) {
    std::int32_t last = first;
    while (last < count && text.Line(static_cast<std::size_t>(last - 1)).Continues()) ++last;
    return last;
}

std::vector<std::u16string> LinesOf(const vbhost::FileCodeModule& module, std::int32_t first, std::int32_t last) {
    std::vector<std::u16string> lines;
    for (std::int32_t l = first; l <= last; ++l) lines.push_back(module.Lines(l));
    return lines;
}

// Whether the line's bytes hold one of the names (ASCII-folded) in any letter case.
bool MayName(std::string_view line, const std::vector<std::string>& folded) {
    return std::any_of(folded.begin(), folded.end(), [&](const std::string& name) {
        return std::search(line.begin(), line.end(), name.begin(), name.end(),
                           [](char a, char b) { return FoldAscii(a) == b; }) != line.end();
    });
}

}  // namespace

void CodeWindow::PrettyList(std::int32_t line) {
    vbhost::FileCodeModule& module = *component_->Module();
    const vbhost::ModuleText& text = module.Text();
    const std::int32_t count = module.CountOfLines();
    if (line < 1 || line > count) return;
    std::int32_t first = line;
    while (first > 1 && text.Line(static_cast<std::size_t>(first - 2)).Continues()) --first;
    const std::int32_t last = LogicalLineEnd(text, count, first);
    const auto declaredAt = [this](std::int32_t at) -> DeclaredSpelling {
        if (!declaredNames_) return {};
        return [this, at](std::u16string_view name) { return declaredNames_(at, name); };
    };
    // Found first and made after: a change would have the declarations read again per line.
    std::vector<std::pair<std::int32_t, std::u16string>> changes;
    const auto collect = [&](std::int32_t from, const std::vector<std::u16string>& before,
                             const std::vector<std::u16string>& after) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (after[i] != before[i]) changes.emplace_back(from + static_cast<std::int32_t>(i), after[i]);
    };
    const std::vector<std::u16string> lines = LinesOf(module, first, last);
    collect(first, lines, PrettyListed(lines, declaredAt(line)));

    // A declaration respelled: the module's other uses of its names follow it.
    std::vector<std::string> declared;
    if (declaredNames_) {
        std::vector<std::string_view> ansi;
        for (std::int32_t l = first; l <= last; ++l) ansi.push_back(text.LineText(static_cast<std::size_t>(l - 1)));
        for (std::string& name : NamesDeclaredOn(ansi)) declared.push_back(ToLowerAscii(std::move(name)));
    }
    for (std::int32_t from = 1; !declared.empty() && from <= count;) {
        const std::int32_t to = LogicalLineEnd(text, count, from);
        bool may = false;
        for (std::int32_t l = from; l <= to && !may; ++l)
            may = MayName(text.LineText(static_cast<std::size_t>(l - 1)), declared);
        if (may && from != first) {
            const DeclaredSpelling scoped = declaredAt(from);
            const std::vector<std::u16string> uses = LinesOf(module, from, to);
            collect(from, uses, NamesRespelled(uses, [&](std::u16string_view name) -> std::optional<std::u16string> {
                        const std::string key = ToLowerAscii(EncodeAnsi(name));
                        if (std::find(declared.begin(), declared.end(), key) == declared.end()) return std::nullopt;
                        return scoped(name);
                    }));
        }
        from = to + 1;
    }
    if (changes.empty()) return;
    document_->JoinLastStep();
    for (const auto& [at, listed] : changes) module.ReplaceLine(at, listed);
}

void CodeWindow::ApplySettings(const EditorSettings& settings) {
    settings_ = settings;
    prettyListing_ = settings.prettyListing;
    first_->SetSettings(settings);
    if (second_) second_->SetSettings(settings);
}

bool CodeWindow::IsSplit() const { return second_ && !second_->isHidden(); }

void CodeWindow::Split(bool on) {
    if (on == IsSplit()) return;
    if (!on) {
        // The pane left open is the one being edited.
        CodeEditor* closing = editor_ == second_ && panes_->sizes().value(1) > 0 ? first_ : second_;
        if (closing == first_) {
            first_->setTextCursor(second_->textCursor());
            first_->verticalScrollBar()->setValue(second_->verticalScrollBar()->value());
        }
        second_->hide();
        Activate(first_);
        first_->setFocus();
        return;
    }
    if (!second_) {
        second_ = new CodeEditor(panes_, first_->document());
        second_->setObjectName(QStringLiteral("SecondPane"));
        second_->setAccessibleName(first_->accessibleName() + QStringLiteral(" (second pane)"));
        second_->SetBookmarks(bookmarks_.Lines());
        second_->SetSeparators(first_->Separators());
        second_->SetSettings(settings_);
        document_->AddView(second_);
        Attach(second_);
        panes_->addWidget(second_);
    }
    second_->setTextCursor(first_->textCursor());
    second_->show();
    const int half = panes_->height() / 2;
    panes_->setSizes({half, panes_->height() - half});
    second_->verticalScrollBar()->setValue(first_->verticalScrollBar()->value());
}

void CodeWindow::SetProcedureView(bool on) {
    procedureView_ = on;
    procedureButton_->setChecked(on);
    fullButton_->setChecked(!on);
    ApplyView(true);
    editor_->ensureCursorVisible();
}

void CodeWindow::ApplyView(bool again) {
    QTextDocument& document = *first_->document();
    if (!procedureView_) {
        if (shownLines_.first != 0) ShowOnlyLines(document, 0, 0);
        shownLines_ = {0, 0};
        std::vector<std::int32_t> separators;
        for (const vbhost::ProcedureEntry& entry : procedureList_)
            if (entry.startLine > 1 && (separators.empty() || separators.back() < entry.startLine))
                separators.push_back(entry.startLine);
        first_->SetSeparators(separators);
        if (second_) second_->SetSeparators(std::move(separators));
        return;
    }
    first_->SetSeparators({});
    if (second_) second_->SetSeparators({});
    const int line = editor_->textCursor().blockNumber() + 1;
    if (!again && shownLines_.first != 0 && line >= shownLines_.first && line <= shownLines_.second) return;
    shownLines_ = ProcedureLines();
    ShowOnlyLines(document, shownLines_.first, shownLines_.second);
}

void CodeWindow::RefreshSoon() {
    constexpr std::chrono::milliseconds kPause(150);
    refreshDue_ = std::chrono::steady_clock::now() + kPause;
    if (!refresh_->isActive()) refresh_->start(kPause);
}

void CodeWindow::RefreshNow() {
    refresh_->stop();
    if (listStale_) RefreshProcedures();
    FollowCaret();
}

void CodeWindow::RefreshProcedures() {
    procedureList_ = component_->Module()->ProcedureList();
    headings_.clear();
    for (const vbhost::ProcedureEntry& entry : procedureList_) headings_.push_back(entry.headingLine);
    if (objectsStale_) {
        objectList_ = ObjectsOf(component_->Type(), HeaderLinesOf(*component_->Module()));
        objectsStale_ = false;
        const QSignalBlocker blocker(objects_);
        objects_->clear();
        objects_->addItem(QStringLiteral("(General)"));
        for (const CodeObject& object : objectList_) objects_->addItem(object.name);
    }
    listStale_ = false;
    // The procedures may have grown, shrunk or moved.
    ApplyView(true);
    ShowObject(std::min(shownObject_, static_cast<int>(objectList_.size()) - 1));
}

void CodeWindow::ShowObject(int object) {
    shownObject_ = object;
    items_ = ProcedureItems(object, objectList_, procedureList_);
    const QSignalBlocker objectsBlocked(objects_);
    objects_->setCurrentIndex(object + 1);
    const QSignalBlocker blocker(procedures_);
    procedures_->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items_.size()));
    for (const CodeListItem& item : items_) texts << item.text;
    procedures_->addItems(texts);
    QFont bold = procedures_->font();
    bold.setBold(true);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].bold) procedures_->setItemData(static_cast<int>(i), bold, Qt::FontRole);
    procedures_->setCurrentIndex(-1);
}

void CodeWindow::FollowCaret() {
    const int line = editor_->textCursor().blockNumber() + 1;
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    const std::u16string name = component_->Module()->ProcOfLine(line, kind);
    int object = -1;
    std::int32_t heading = 1;  // (Declarations)
    if (!name.empty()) {
        heading = component_->Module()->ProcBodyLine(name, kind);
        if (kind == vbide::vbext_pk_Proc) object = ObjectOfProcedure(name, objectList_);
    }
    if (object != shownObject_) ShowObject(object);
    int index = -1;
    for (std::size_t i = 0; i < items_.size() && index < 0; ++i)
        if (items_[i].headingLine == heading) index = static_cast<int>(i);
    const QSignalBlocker blocker(procedures_);
    procedures_->setCurrentIndex(index);
}

void CodeWindow::ObjectPicked(int index) {
    if (listStale_) RefreshProcedures();
    ShowObject(std::clamp(index - 1, -1, static_cast<int>(objectList_.size()) - 1));
    procedures_->setFocus();
}

void CodeWindow::ProcedurePicked(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) return;
    CodeListItem item = items_[static_cast<std::size_t>(index)];
    if (listStale_) {
        // Picked from the list before typing brought it up to date: the same entry, found again.
        RefreshProcedures();
        const auto found = std::find_if(items_.begin(), items_.end(),
                                        [&](const CodeListItem& again) { return again.text == item.text; });
        if (found == items_.end()) return;
        item = *found;
    }
    if (item.headingLine > 0) GoToLine(item.headingLine);
    else CreateProcedure(item.heading);
    editor_->setFocus();
}

bool CodeWindow::GoToEvent(const QString& object, const QString& event) {
    RefreshNow();
    int found = object.isEmpty() && !objectList_.empty() ? 0 : -1;
    for (std::size_t i = 0; i < objectList_.size() && found < 0; ++i)
        if (objectList_[i].name.compare(object, Qt::CaseInsensitive) == 0) found = static_cast<int>(i);
    if (found < 0) return false;
    ShowObject(found);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].text == event) {
            ProcedurePicked(static_cast<int>(i));
            return true;
        }
    return false;
}

void CodeWindow::CreateProcedure(const QString& heading) {
    vbhost::FileCodeModule& module = *component_->Module();
    const std::int32_t count = module.CountOfLines();
    const bool gap = count > 0 && !QString::fromStdU16String(module.Lines(count)).trimmed().isEmpty();
    const QString text = (gap ? QStringLiteral("\r\n") : QString()) + heading + QStringLiteral("\r\n\r\nEnd Sub\r\n");
    module.InsertLines(count + 1, text.toStdU16String());
    RefreshNow();
    GoToLine(count + 1 + (gap ? 1 : 0) + 1);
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
    if (event->type() == QEvent::FocusIn && (watched == first_ || watched == second_))
        Activate(static_cast<CodeEditor*>(watched));
    if (watched != editor_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return false;
    const auto& key = static_cast<QKeyEvent&>(*event);
    const QKeyCombination combination = key.keyCombination();
    void (CodeWindow::*command)() = nullptr;
    if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Y)) command = &CodeWindow::CutLine;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Up)) command = &CodeWindow::PreviousProcedure;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_Down)) command = &CodeWindow::NextProcedure;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::Key_B)) command = &CodeWindow::ToggleBookmark;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_B)) command = &CodeWindow::ClearBookmarks;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown)) command = &CodeWindow::NextBookmark;
    else if (combination == QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp))
        command = &CodeWindow::PreviousBookmark;
    else if (combination == QKeyCombination(Qt::SHIFT | Qt::Key_Backtab) || combination == QKeyCombination(Qt::Key_Backtab))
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

void CodeWindow::ToggleBookmark() {
    bookmarks_.Toggle(editor_->textCursor().blockNumber() + 1);
    first_->SetBookmarks(bookmarks_.Lines());
    if (second_) second_->SetBookmarks(bookmarks_.Lines());
}

void CodeWindow::NextBookmark() {
    if (const auto line = bookmarks_.Next(editor_->textCursor().blockNumber() + 1)) GoToLine(*line);
}

void CodeWindow::PreviousBookmark() {
    if (const auto line = bookmarks_.Previous(editor_->textCursor().blockNumber() + 1)) GoToLine(*line);
}

void CodeWindow::ClearBookmarks() {
    bookmarks_.Clear();
    first_->SetBookmarks({});
    if (second_) second_->SetBookmarks({});
}

std::pair<std::int32_t, std::int32_t> CodeWindow::ProcedureLines() {
    vbhost::FileCodeModule& module = *component_->Module();
    const int line = editor_->textCursor().blockNumber() + 1;
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Proc;
    const std::u16string name = module.ProcOfLine(line, kind);
    if (name.empty()) return {1, std::max(line, module.CountOfDeclarationLines())};
    const std::int32_t start = module.ProcStartLine(name, kind);
    return {start, start + module.ProcCountLines(name, kind) - 1};
}

void CodeWindow::SelectText(std::int32_t line, qsizetype start, qsizetype length) {
    const QTextBlock block = editor_->document()->findBlockByNumber(line - 1);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + static_cast<int>(start));
    cursor.setPosition(block.position() + static_cast<int>(start + length), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
}

void CodeWindow::ReplaceSelection(const QString& text) {
    QTextCursor cursor = editor_->textCursor();
    document_->StartStep();
    cursor.insertText(text);
    document_->StartStep();
    editor_->setTextCursor(cursor);
}

void CodeWindow::ReplaceLines(const std::vector<std::pair<std::int32_t, QString>>& lines) {
    if (lines.empty()) return;
    document_->StartOwnStep();
    vbhost::FileCodeModule& module = *component_->Module();
    for (const auto& [line, text] : lines) module.ReplaceLine(line, text.toStdU16String());
    document_->StartStep();
}

}  // namespace tavrolin::workbench
