#include "platform/workbench/WorkbenchWindow.h"

#include "base/VbError.h"
#include "platform/os/Files.h"
#include "platform/os/LockWait.h"
#include "platform/os/PrivateProfile.h"
#include "platform/qt/LockWaitDialog.h"
#include "platform/vbhost/AddInList.h"
#include "platform/workbench/AddInManager.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/DefinitionJump.h"
#include "platform/workbench/EditorOptions.h"
#include "platform/workbench/FindReplace.h"
#include "platform/workbench/MessageText.h"
#include "platform/workbench/ProjectExplorer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>
#include <unordered_map>

namespace tavrolin::workbench {

namespace {

const QString kTitle = QStringLiteral("Tavrolin");

QString FileName(const vbhost::FileComponent& component) { return ShownFileName(component.Path()); }

QSettings Settings() {
    return QSettings(QString::fromStdString((WindowsFolder() / "workbench.ini").string()), QSettings::IniFormat);
}

}  // namespace

WorkbenchWindow::WorkbenchWindow(vbhost::Host& host, QWidget* parent)
    : QMainWindow(parent),
      host_(host),
      explorer_(new ProjectExplorer(this)),
      tabs_(new QTabWidget(this)),
      watcher_(new QFileSystemWatcher(this)),
      find_(new FindReplace(*this)),
      definitions_(new DefinitionJump(*this)),
      options_(new EditorOptions(*this)) {
    setObjectName(QStringLiteral("Workbench"));
    tabs_->setObjectName(QStringLiteral("CodeWindows"));
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(true);
    setCentralWidget(tabs_);
    auto* dock = new QDockWidget(QStringLiteral("Project"), this);
    dock->setObjectName(QStringLiteral("ProjectDock"));
    auto* pane = new QWidget(dock);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    auto* paneTools = new QToolBar(pane);
    paneTools->setObjectName(QStringLiteral("ProjectTools"));
    paneTools->addAction(explorer_->ToggleFoldersAction());
    paneLayout->addWidget(paneTools);
    paneLayout->addWidget(explorer_);
    dock->setWidget(pane);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    BuildMenus();
    statusBar();

    connect(explorer_, &ProjectExplorer::ComponentSelected, this, &WorkbenchWindow::SelectComponent);
    connect(explorer_, &ProjectExplorer::ComponentActivated, this,
            [this](const std::shared_ptr<vbhost::FileComponent>& component) {
                if (CodeWindow* window = OpenCodeWindow(component)) window->Editor()->setFocus();
                else if (!component->LoadError().empty())
                    QMessageBox::warning(this, kTitle, ShownMessage(component->LoadError()));
            });
    connect(tabs_, &QTabWidget::currentChanged, this, &WorkbenchWindow::ActivateTab);
    connect(tabs_, &QTabWidget::tabCloseRequested, this, &WorkbenchWindow::CloseCodeWindow);
    explorer_->SetUnsavedRule([this](const vbhost::FileComponent& component) { return IsUnsaved(component); });
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // Give the other program a moment to finish writing.
        QTimer::singleShot(200, this, &WorkbenchWindow::CheckFilesOnDisk);
    });

    resize(1000, 700);
    QSettings settings = Settings();
    restoreGeometry(settings.value(QStringLiteral("workbench/geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("workbench/state")).toByteArray());
    UpdateTitle();
}

WorkbenchWindow::~WorkbenchWindow() { CloseCodeWindows(); }

void WorkbenchWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open Project..."), QKeySequence::Open, this, &WorkbenchWindow::OpenFromMenu);
    QAction* save = file->addAction(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                                    &WorkbenchWindow::SaveActive);
    save->setObjectName(QStringLiteral("SaveAction"));
    QAction* saveAll = file->addAction(QStringLiteral("Save &All"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                       this, &WorkbenchWindow::SaveAll);
    saveAll->setObjectName(QStringLiteral("SaveAllAction"));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_Q), this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    const auto onEditor = [this](void (QPlainTextEdit::*slot)()) {
        return [this, slot] {
            if (CodeWindow* window = ActiveCodeWindow()) (window->Editor()->*slot)();
        };
    };
    const auto onWindow = [this](void (CodeWindow::*slot)()) {
        return [this, slot] {
            if (CodeWindow* window = ActiveCodeWindow()) (window->*slot)();
        };
    };
    edit->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, this, onWindow(&CodeWindow::Undo));
    // Ctrl+Y is the code window's: it cuts the current line.
    edit->addAction(QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this,
                    onWindow(&CodeWindow::Redo));
    edit->addSeparator();
    edit->addAction(QStringLiteral("Cu&t"), QKeySequence::Cut, this, onEditor(&QPlainTextEdit::cut));
    edit->addAction(QStringLiteral("&Copy"), QKeySequence::Copy, this, onEditor(&QPlainTextEdit::copy));
    edit->addAction(QStringLiteral("&Paste"), QKeySequence::Paste, this, onEditor(&QPlainTextEdit::paste));
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Indent\tTab"), this, onWindow(&CodeWindow::Indent))
        ->setObjectName(QStringLiteral("IndentAction"));
    edit->addAction(QStringLiteral("O&utdent\tShift+Tab"), this, onWindow(&CodeWindow::Outdent))
        ->setObjectName(QStringLiteral("OutdentAction"));
    edit->addAction(QStringLiteral("C&omment Block"), this, onWindow(&CodeWindow::CommentBlock))
        ->setObjectName(QStringLiteral("CommentBlockAction"));
    edit->addAction(QStringLiteral("U&ncomment Block"), this, onWindow(&CodeWindow::UncommentBlock))
        ->setObjectName(QStringLiteral("UncommentBlockAction"));
    QMenu* bookmarks = edit->addMenu(QStringLiteral("&Bookmarks"));
    bookmarks->setObjectName(QStringLiteral("BookmarksMenu"));
    bookmarks->addAction(QStringLiteral("&Toggle Bookmark\tCtrl+B"), this, onWindow(&CodeWindow::ToggleBookmark))
        ->setObjectName(QStringLiteral("ToggleBookmarkAction"));
    bookmarks->addAction(QStringLiteral("&Next Bookmark\tCtrl+Shift+PgDown"), this, onWindow(&CodeWindow::NextBookmark))
        ->setObjectName(QStringLiteral("NextBookmarkAction"));
    bookmarks->addAction(QStringLiteral("&Previous Bookmark\tCtrl+Shift+PgUp"), this,
                         onWindow(&CodeWindow::PreviousBookmark))
        ->setObjectName(QStringLiteral("PreviousBookmarkAction"));
    bookmarks->addAction(QStringLiteral("&Clear All Bookmarks\tCtrl+Shift+B"), this,
                         onWindow(&CodeWindow::ClearBookmarks))
        ->setObjectName(QStringLiteral("ClearBookmarksAction"));
    edit->addSeparator();
    edit->addAction(QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), find_, &FindReplace::ShowFind);
    edit->addAction(QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), find_, [this] { find_->FindNext(true); });
    edit->addAction(QStringLiteral("Find Pre&vious"), QKeySequence(Qt::SHIFT | Qt::Key_F3), find_,
                    [this] { find_->FindNext(false); });
    edit->addAction(QStringLiteral("R&eplace..."), QKeySequence(Qt::CTRL | Qt::Key_H), find_, &FindReplace::ShowReplace);
    edit->addAction(QStringLiteral("&Go To Line..."), QKeySequence(Qt::CTRL | Qt::Key_G), this,
                    &WorkbenchWindow::GoToLine);
    // The editor's own shortcuts for these would compete with the menu's.
    for (QAction* action : edit->actions()) action->setShortcutContext(Qt::WindowShortcut);

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(QStringLiteral("&Definition"), QKeySequence(Qt::SHIFT | Qt::Key_F2), definitions_,
                    &DefinitionJump::GoToDefinition)
        ->setObjectName(QStringLiteral("DefinitionAction"));
    view->addAction(QStringLiteral("&Last Position"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), definitions_,
                    &DefinitionJump::GoBack)
        ->setObjectName(QStringLiteral("LastPositionAction"));
    for (QAction* action : view->actions()) action->setShortcutContext(Qt::WindowShortcut);

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(QStringLiteral("&Options..."), options_, &EditorOptions::Show)
        ->setObjectName(QStringLiteral("OptionsAction"));

    QMenu* windows = menuBar()->addMenu(QStringLiteral("&Window"));
    windows->addAction(QStringLiteral("&Split"), this, [this] {
                if (CodeWindow* window = ActiveCodeWindow()) window->Split(!window->IsSplit());
            })
        ->setObjectName(QStringLiteral("SplitAction"));

    addIns_ = new AddInsMenu(host_.Vbe(), this);
    menuBar()->addMenu(addIns_);
    connect(addIns_->ManagerAction(), &QAction::triggered, this, &WorkbenchWindow::ShowAddInManager);
    // An add-in may have read modules that no code window shows.
    connect(addIns_, &AddInsMenu::ClickHandled, this, &WorkbenchWindow::Watch);
}

void WorkbenchWindow::StartUp() {
    host_.BeginStartup();
    for (const vbhost::AddInListEntry& entry : vbhost::ReadAddInList()) {
        if (!entry.LoadOnStartup() || !host_.AddIns().Contains(entry.progId)) continue;
        try {
            host_.ConnectAddIn(entry.progId, vbide::vbext_cm_Startup);
        } catch (const VbError& error) {
            QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
        }
    }
}

void WorkbenchWindow::CompleteStartup() {
    try {
        host_.CompleteStartup();
    } catch (const VbError& error) {
        QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
    }
}

bool WorkbenchWindow::Open(const std::filesystem::path& path) {
    try {
        host_.Open(path, true);
    } catch (const VbError& error) {
        QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
        return false;
    }
    CloseCodeWindows();
    explorer_->ShowProject(host_.Project());
    if (const auto selected = host_.SelectedComponent()) explorer_->Select(*selected);
    Watch();
    UpdateTitle();
    return true;
}

void WorkbenchWindow::CloseCodeWindows() {
    while (tabs_->count() > 0) {
        auto* window = static_cast<CodeWindow*>(tabs_->widget(0));
        window->SettleSavedState();
        tabs_->removeTab(0);
        delete window;
    }
}

void WorkbenchWindow::CloseCodeWindow(int index) {
    auto* window = static_cast<CodeWindow*>(tabs_->widget(index));
    window->SettleSavedState();
    tabs_->removeTab(index);
    window->deleteLater();
}

CodeWindow* WorkbenchWindow::CodeWindowOf(const vbhost::FileComponent& component) const {
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* window = static_cast<CodeWindow*>(tabs_->widget(i));
        if (window->Component().get() == &component) return window;
    }
    return nullptr;
}

bool WorkbenchWindow::IsUnsaved(const vbhost::FileComponent& component) const {
    if (!component.HasUnsavedChanges()) return false;
    const CodeWindow* window = CodeWindowOf(component);
    return !window || window->HasUnsavedChanges();
}

void WorkbenchWindow::Watch() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!host_.Project()) return;
    QStringList paths;
    for (const auto& component : host_.Project()->Components())
        if (component->ModuleRead()) paths << QString::fromStdString(component->Path().string());
    paths.removeDuplicates();
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

CodeWindow* WorkbenchWindow::OpenCodeWindow(const std::shared_ptr<vbhost::FileComponent>& component) {
    if (!component) return nullptr;
    if (!component->Module()) {
        // A module read only now may turn out unreadable: the explorer shows why.
        if (!component->LoadError().empty()) explorer_->Refresh(*component);
        return nullptr;
    }
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* window = static_cast<CodeWindow*>(tabs_->widget(i));
        if (window->Component() == component) {
            tabs_->setCurrentIndex(i);
            return window;
        }
    }
    if (!watcher_->files().contains(QString::fromStdString(component->Path().string()))) Watch();
    auto* window = new CodeWindow(component, tabs_);
    window->SetDeclaredNames([this, component](std::int32_t line, std::u16string_view name) {
        return definitions_->DeclaredName(*component, line, name);
    });
    options_->Apply(*window);
    // Marks follow the module's modified state, so a typed character costs nothing here once
    // the module is marked.
    connect(window, &CodeWindow::ModuleChanged, this, [this, window] {
        const bool modified = window->HasUnsavedChanges();
        if (window->isWindowModified() == modified) return;
        explorer_->Refresh(*window->Component());
        UpdateTitle();
    });
    const int index = tabs_->addTab(window, ShownName(component->Name()));
    tabs_->setCurrentIndex(index);
    return window;
}

CodeWindow* WorkbenchWindow::ActiveCodeWindow() const { return static_cast<CodeWindow*>(tabs_->currentWidget()); }

void WorkbenchWindow::ActivateTab(int index) {
    auto* window = index >= 0 ? static_cast<CodeWindow*>(tabs_->widget(index)) : nullptr;
    if (!window) return;
    SelectComponent(window->Component());
    explorer_->Select(*window->Component());
}

void WorkbenchWindow::SelectComponent(const std::shared_ptr<vbhost::FileComponent>& component) {
    host_.Vbe()->SetSelected(component);
}

void WorkbenchWindow::UpdateTitle() {
    // The open windows looked up once, not once for each component.
    std::unordered_map<const vbhost::FileComponent*, const CodeWindow*> windows;
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* window = static_cast<CodeWindow*>(tabs_->widget(i));
        windows.emplace(window->Component().get(), window);
    }
    bool modified = false;
    if (host_.Project())
        for (const auto& component : host_.Project()->Components()) {
            if (modified || !component->HasUnsavedChanges()) continue;
            const auto window = windows.find(component.get());
            modified = window == windows.end() || window->second->HasUnsavedChanges();
        }
    const QString name = host_.Project() ? ShownName(host_.Project()->Name()) : QStringLiteral("(no project)");
    setWindowTitle(name + QStringLiteral("[*] - ") + kTitle);
    setWindowModified(modified);
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* window = static_cast<CodeWindow*>(tabs_->widget(i));
        const auto& component = window->Component();
        const bool unsaved = window->HasUnsavedChanges();
        window->setWindowModified(unsaved);
        // A tab bar lays all its tabs out again for each text set.
        const QString text = ShownName(component->Name()) + (unsaved ? QStringLiteral(" *") : QString());
        if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
    }
}

bool WorkbenchWindow::SaveComponent(vbhost::FileComponent& component) {
    // A wait for another program's lock is shown over this window; a change on disk seen
    // meanwhile is looked at once the save is done.
    qt::LockWaitDialog lockWait(this);
    const LockWaitScope waitShown(lockWait);
    try {
        const QScopedValueRollback<bool> saving(checking_, true);
        component.Save();
    } catch (const VbError& error) {
        if (!IsFileChangedError(error)) {
            QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
            return false;
        }
        // Another program changed the file since it was read: nothing was written. The answer
        // settles it; no other prompt about the file comes up meanwhile.
        const QScopedValueRollback<bool> asking(checking_, true);
        QMessageBox box(QMessageBox::Warning, kTitle,
                        FileName(component) +
                            QStringLiteral(" has been changed by another program since it was read.\n\nReplace it "
                                           "with your version, or load the file and lose your changes?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("ChangedBeforeSavePrompt"));
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Replace It"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Load the File"));
        box.setDefaultButton(QMessageBox::Cancel);
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel) return false;
        try {
            if (answer == QMessageBox::Yes) {
                component.AcceptDiskState();
                component.Save();
            } else {
                component.Reload();
            }
        } catch (const VbError& again) {
            QMessageBox::critical(this, kTitle, ShownMessage(again.Description()));
            return false;
        }
    }
    if (CodeWindow* window = CodeWindowOf(component)) window->MarkSaved();
    explorer_->Refresh();
    UpdateTitle();
    return true;
}

bool WorkbenchWindow::SaveActive() {
    if (CodeWindow* window = ActiveCodeWindow()) return SaveComponent(*window->Component());
    if (const auto selected = host_.SelectedComponent()) return SaveComponent(*selected);
    return true;
}

bool WorkbenchWindow::SaveAll() {
    bool all = true;
    if (!host_.Project()) return all;
    for (const auto& component : host_.Project()->Components())
        if (IsUnsaved(*component)) all = SaveComponent(*component) && all;
    return all;
}

bool WorkbenchWindow::ConfirmUnsavedChanges() {
    QStringList names;
    std::set<const vbhost::FileComponent*> named;  // a file listed twice is named once
    if (host_.Project())
        for (const auto& component : host_.Project()->Components())
            if (IsUnsaved(*component) && named.insert(component.get()).second) names << FileName(*component);
    if (names.isEmpty()) return true;
    const QScopedValueRollback<bool> asking(checking_, true);
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Save changes to the following files?\n\n") + names.join(u'\n'),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("SaveChangesPrompt"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveAll();
    case QMessageBox::No: return true;
    default: return false;
    }
}

void WorkbenchWindow::CheckFilesOnDisk() {
    if (!host_.Project()) return;
    // A change seen while the user answers about files is looked at once the answer is in.
    if (checking_) {
        QTimer::singleShot(500, this, &WorkbenchWindow::CheckFilesOnDisk);
        return;
    }
    const QScopedValueRollback<bool> checking(checking_, true);
    for (const auto& component : host_.Project()->Components()) {
        if (!component->ChangedOnDisk()) continue;
        bool load = !IsUnsaved(*component);
        if (!load) {
            QMessageBox box(QMessageBox::Warning, kTitle,
                            FileName(*component) +
                                QStringLiteral(" has been changed by another program.\n\nKeep your changes, or "
                                               "load the file and lose them?"),
                            QMessageBox::Yes | QMessageBox::No, this);
            box.setObjectName(QStringLiteral("ChangedOnDiskPrompt"));
            box.button(QMessageBox::Yes)->setText(QStringLiteral("&Keep Mine"));
            box.button(QMessageBox::No)->setText(QStringLiteral("&Load the File"));
            box.setDefaultButton(QMessageBox::Yes);
            load = box.exec() == QMessageBox::No;
        }
        if (!load) {
            component->AcceptDiskState();
            continue;
        }
        try {
            component->Reload();
        } catch (const VbError& error) {
            QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
        }
    }
    Watch();
    explorer_->Refresh();
    UpdateTitle();
}

void WorkbenchWindow::GoToLine() {
    CodeWindow* window = ActiveCodeWindow();
    if (!window) return;
    bool ok = false;
    const int line = QInputDialog::getInt(this, QStringLiteral("Go To Line"), QStringLiteral("&Line:"),
                                          window->Editor()->textCursor().blockNumber() + 1, 1,
                                          window->Editor()->blockCount(), 1, &ok);
    if (ok) window->GoToLine(line);
}

void WorkbenchWindow::OpenFromMenu() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Project"), QString(),
        QStringLiteral("VB6 projects and modules (*.vbp *.cls *.bas *.frm *.ctl *.pag *.dob *.dsr);;All files (*)"));
    if (path.isEmpty() || !ConfirmUnsavedChanges()) return;
    Open(path.toStdString());
}

void WorkbenchWindow::ShowAddInManager() {
    AddInManager manager(host_, this);
    manager.exec();
}

void WorkbenchWindow::closeEvent(QCloseEvent* event) {
    if (!closed_ && !ConfirmUnsavedChanges()) {
        event->ignore();
        return;
    }
    closed_ = true;
    QSettings settings = Settings();
    settings.setValue(QStringLiteral("workbench/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("workbench/state"), saveState());
    // The host shuts down: every add-in is disconnected, and their windows close with them.
    try {
        host_.DisconnectAll();
    } catch (const VbError&) {
    }
    event->accept();
    emit Closed();
}

}  // namespace tavrolin::workbench
