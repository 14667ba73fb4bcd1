#include "platform/workbench/WorkbenchWindow.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "platform/vbhost/AddInList.h"
#include "platform/workbench/AddInManager.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/EncapsulateFieldsWindow.h"
#include "platform/workbench/ImplementInterfaceWindow.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/DefinitionJump.h"
#include "platform/workbench/EditorOptions.h"
#include "platform/workbench/FindReplace.h"
#include "platform/workbench/MessageText.h"
#include "platform/workbench/ModuleHistories.h"
#include "platform/workbench/ObjectWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/ProjectFiles.h"
#include "platform/workbench/ProjectReading.h"
#include "platform/workbench/RecentProjects.h"
#include "platform/workbench/WindowPlacement.h"
#include "platform/workbench/WorkspaceFile.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace tavrolin::workbench {

namespace {

const QString kTitle = QStringLiteral("Tavrolin");

// The components with a designer's window beside the code window (the workspace keeps the
// places of both; the object window shows all but an ActiveX designer's).
bool HasDesigner(vbide::vbext_ComponentType type) {
    switch (type) {
    case vbide::vbext_ct_VBForm:
    case vbide::vbext_ct_VBMDIForm:
    case vbide::vbext_ct_UserControl:
    case vbide::vbext_ct_PropPage:
    case vbide::vbext_ct_DocObject:
    case vbide::vbext_ct_ActiveXDesigner: return true;
    default: return false;
    }
}

}  // namespace

WorkbenchWindow::WorkbenchWindow(vbhost::Host& host, QWidget* parent)
    : QMainWindow(parent),
      host_(host),
      explorer_(new ProjectExplorer(this)),
      tabs_(new QTabWidget(this)),
      histories_(new ModuleHistories(this)),
      files_(new ProjectFiles(host, *this,
                              [this](const vbhost::FileComponent& component) { return IsUnsaved(component); })),
      find_(new FindReplace(*this)),
      definitions_(new DefinitionJump(*this)),
      options_(new EditorOptions(*this)) {
    setObjectName(QStringLiteral("Workbench"));
    tabs_->setObjectName(QStringLiteral("CodeWindows"));
    tabs_->setDocumentMode(true);
    tabs_->setTabsClosable(true);
    setCentralWidget(tabs_);
    // The menus take no font (only the menu bar's icon, through the image plugins): made while
    // the font database may still be loading (see FirstPaintWarmUp), before the project window,
    // which waits for it.
    BuildMenus();
    auto* dock = new QDockWidget(QStringLiteral("Project"), this);
    dock->setObjectName(QStringLiteral("ProjectDock"));
    auto* pane = new QWidget(dock);
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    auto* paneTools = new QToolBar(pane);
    paneTools->setObjectName(QStringLiteral("ProjectTools"));
    // The project window's View Code and View Object: the selected component's.
    paneTools->addAction(QStringLiteral("View Code"), this, [this] {
        if (CodeWindow* window = OpenCodeWindow(host_.SelectedComponent())) window->Editor()->setFocus();
    })->setObjectName(QStringLiteral("ViewCodeButton"));
    paneTools->addAction(QStringLiteral("View Object"), this, [this] { OpenObjectWindow(host_.SelectedComponent()); })
        ->setObjectName(QStringLiteral("ViewObjectButton"));
    paneTools->addAction(explorer_->ToggleFoldersAction());
    paneLayout->addWidget(paneTools);
    paneLayout->addWidget(explorer_);
    dock->setWidget(pane);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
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
    connect(files_, &ProjectFiles::Saved, this, [this](vbhost::FileComponent& component) {
        if (const auto undo = histories_->Of(component)) undo->MarkSaved();
    });
    connect(files_, &ProjectFiles::StateChanged, this, &WorkbenchWindow::ShowModuleStates);

    resize(1000, 700);
    RestoreWindowPlacement(*this);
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
    recentEnd_ = file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_Q), this, &QWidget::close);
    fileMenu_ = file;
    connect(file, &QMenu::aboutToShow, this, &WorkbenchWindow::ListRecentProjects);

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
    view->addAction(QStringLiteral("&Code"), QKeySequence(Qt::Key_F7), this, &WorkbenchWindow::ViewCode)
        ->setObjectName(QStringLiteral("ViewCodeAction"));
    view->addAction(QStringLiteral("O&bject"), QKeySequence(Qt::SHIFT | Qt::Key_F7), this, &WorkbenchWindow::ViewObject)
        ->setObjectName(QStringLiteral("ViewObjectAction"));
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
    return Open(path, [&] { host_.Open(path, true); });
}

bool WorkbenchWindow::Open(ProjectReading& reading) {
    return Open(reading.Path(), [&] { host_.Show(reading.Take()); });
}

bool WorkbenchWindow::Open(const std::filesystem::path& path, const std::function<void()>& hostOpen) {
    SaveWorkspace();
    try {
        hostOpen();
    } catch (const VbError& error) {
        QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
        return false;
    }
    CloseCodeWindows();
    histories_->Clear();
    explorer_->ShowProject(host_.Project());
    if (const auto selected = host_.SelectedComponent()) explorer_->Select(*selected);
    workspace_.reset();
    if (QString::fromStdString(path.extension().string()).compare(QLatin1String(".vbp"), Qt::CaseInsensitive) == 0) {
        workspace_ = std::make_unique<WorkspaceFile>(path);
        RestoreWorkspace();
        if (!AddRecentProject(path) && !workspace_->Problem())
            statusBar()->showMessage(QStringLiteral("The list of recent projects in workbench.ini could not be written."));
    }
    Watch();
    UpdateTitle();
    return true;
}

void WorkbenchWindow::RestoreWorkspace() {
    if (const auto& problem = workspace_->Problem()) {
        statusBar()->showMessage(ShownMessage(*problem) + QStringLiteral(" The project opens without its workspace."));
        return;
    }
    for (const WorkspaceLine& line : workspace_->Lines()) {
        const auto component = host_.Project()->ComponentNamed(line.name);
        if (line.windows.size() > 1 && line.windows[1].Open()) OpenObjectWindow(component);
        if (!line.windows.empty() && line.windows.front().Open()) OpenCodeWindow(component);
    }
}

void WorkbenchWindow::SaveWorkspace() {
    if (!workspace_ || workspace_->Problem() || !host_.Project()) return;
    // A window this workbench shows keeps the place the file gives it; a new one takes the
    // code area's.
    std::vector<WorkspaceLine> now;
    std::set<const vbhost::FileComponent*> seen;
    for (const auto& component : host_.Project()->Components()) {
        if (!seen.insert(component.get()).second) continue;
        WorkspaceLine line{component->Name(), {}};
        const auto read = std::find_if(workspace_->Lines().begin(), workspace_->Lines().end(),
                                       [&](const WorkspaceLine& old) { return TextEquals(old.name, line.name); });
        if (read != workspace_->Lines().end()) line.windows = read->windows;
        if (line.windows.empty()) {
            WindowPlace code;
            code.right = tabs_->width();
            code.bottom = tabs_->height();
            line.windows.push_back(std::move(code));
        }
        if (HasDesigner(component->Type()) && line.windows.size() < 2) line.windows.emplace_back();
        line.windows.front().SetOpen(CodeWindowOf(*component) != nullptr);
        if (line.windows.size() > 1) line.windows[1].SetOpen(ObjectWindowOf(*component) != nullptr);
        now.push_back(std::move(line));
    }
    try {
        workspace_->Write(now);
    } catch (const VbError& error) {
        QMessageBox box(QMessageBox::Warning, kTitle,
                        QStringLiteral("The places of the code windows could not be saved.\n\n") +
                            ShownMessage(error.Description()),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("WorkspaceNotSavedPrompt"));
        box.exec();
    }
}

void WorkbenchWindow::ListRecentProjects() {
    const QList<QAction*> actions = fileMenu_->actions();
    for (qsizetype i = actions.indexOf(recentEnd_) - 1; i >= 0 && !actions[i]->isSeparator(); --i) {
        fileMenu_->removeAction(actions[i]);
        actions[i]->deleteLater();
    }
    const std::vector<std::filesystem::path> projects = ReadRecentProjects();
    for (std::size_t i = 0; i < projects.size(); ++i) {
        auto* action = new QAction(QStringLiteral("&%1 ").arg(i + 1) + ShownName(projects[i].u16string()), fileMenu_);
        action->setObjectName(QStringLiteral("RecentProject%1").arg(i + 1));
        action->setToolTip(QString::fromStdString(projects[i].string()));
        connect(action, &QAction::triggered, this, [this, project = projects[i]] { OpenRecent(project); });
        fileMenu_->insertAction(recentEnd_, action);
    }
}

void WorkbenchWindow::OpenRecent(const std::filesystem::path& project) {
    if (ConfirmUnsavedChanges()) Open(project);
}

void WorkbenchWindow::CloseCodeWindows() {
    while (tabs_->count() > 0) {
        QWidget* window = tabs_->widget(0);
        if (auto* code = qobject_cast<CodeWindow*>(window)) code->SettleSavedState();
        tabs_->removeTab(0);
        delete window;
    }
}

void WorkbenchWindow::CloseCodeWindow(int index) {
    QWidget* window = tabs_->widget(index);
    if (auto* code = qobject_cast<CodeWindow*>(window)) code->SettleSavedState();
    tabs_->removeTab(index);
    window->deleteLater();
}

namespace {

// The tab of that kind of window showing the component, or null.
template <class Window>
Window* WindowOf(const QTabWidget& tabs, const vbhost::FileComponent& component) {
    for (int i = 0; i < tabs.count(); ++i) {
        auto* window = qobject_cast<Window*>(tabs.widget(i));
        if (window && window->Component().get() == &component) return window;
    }
    return nullptr;
}

}  // namespace

CodeWindow* WorkbenchWindow::CodeWindowOf(const vbhost::FileComponent& component) const {
    return WindowOf<CodeWindow>(*tabs_, component);
}

ObjectWindow* WorkbenchWindow::ObjectWindowOf(const vbhost::FileComponent& component) const {
    return WindowOf<ObjectWindow>(*tabs_, component);
}

std::shared_ptr<vbhost::FileComponent> WorkbenchWindow::TabComponent(int index) const {
    if (auto* code = qobject_cast<CodeWindow*>(tabs_->widget(index))) return code->Component();
    if (auto* object = qobject_cast<ObjectWindow*>(tabs_->widget(index))) return object->Component();
    return nullptr;
}

bool WorkbenchWindow::IsUnsaved(const vbhost::FileComponent& component) const {
    return histories_->IsUnsaved(component);
}

void WorkbenchWindow::ShowModuleStates() {
    explorer_->Refresh();
    UpdateTitle();
}

void WorkbenchWindow::Watch() { files_->Watch(); }

CodeWindow* WorkbenchWindow::OpenCodeWindow(const std::shared_ptr<vbhost::FileComponent>& component) {
    if (!component) return nullptr;
    if (!component->Module()) {
        // A module read only now may turn out unreadable: the explorer shows why.
        if (!component->LoadError().empty()) explorer_->Refresh(*component);
        return nullptr;
    }
    if (CodeWindow* window = CodeWindowOf(*component)) {
        tabs_->setCurrentWidget(window);
        return window;
    }
    files_->WatchToo(*component);
    auto* window = new CodeWindow(component, histories_->Of(*component), tabs_);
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
    // Its module may have been changed with no window showing it.
    if (IsUnsaved(*component)) UpdateTitle();
    return window;
}

ObjectWindow* WorkbenchWindow::OpenObjectWindow(const std::shared_ptr<vbhost::FileComponent>& component) {
    if (!component || !HasDesigner(component->Type()) || component->Type() == vbide::vbext_ct_ActiveXDesigner)
        return nullptr;
    if (!component->Module()) {
        if (!component->LoadError().empty()) explorer_->Refresh(*component);
        return nullptr;
    }
    if (ObjectWindow* window = ObjectWindowOf(*component)) {
        tabs_->setCurrentWidget(window);
        return window;
    }
    files_->WatchToo(*component);
    auto* window = new ObjectWindow(component, tabs_);
    connect(window, &ObjectWindow::EventRequested, this, [this, component](const QString& object, const QString& event) {
        CodeWindow* code = OpenCodeWindow(component);
        if (!code) return;
        if (!event.isEmpty()) code->GoToEvent(object, event);
        code->Editor()->setFocus();
    });
    tabs_->setCurrentIndex(tabs_->addTab(window, ShownName(component->Name()) + QStringLiteral(" (Object)")));
    return window;
}

CodeWindow* WorkbenchWindow::ActiveCodeWindow() const { return qobject_cast<CodeWindow*>(tabs_->currentWidget()); }

void WorkbenchWindow::SetFieldRefactoring(std::shared_ptr<FieldRefactoring> refactoring) {
    refactoring_ = std::move(refactoring);
    if (encapsulate_ || !refactoring_) return;
    encapsulate_ = new QAction(QStringLiteral("Encapsulate &Fields..."), addIns_);
    encapsulate_->setObjectName(QStringLiteral("EncapsulateFieldsAction"));
    addIns_->insertAction(addIns_->actions().value(1), encapsulate_);
    connect(encapsulate_, &QAction::triggered, this, &WorkbenchWindow::EncapsulateFields);
}

void WorkbenchWindow::SetInterfaceRefactoring(std::shared_ptr<InterfaceRefactoring> refactoring) {
    interfaces_ = std::move(refactoring);
    if (implement_ || !interfaces_) return;
    implement_ = new QAction(QStringLiteral("Implement &Interface..."), addIns_);
    implement_->setObjectName(QStringLiteral("ImplementInterfaceAction"));
    addIns_->insertAction(addIns_->actions().value(encapsulate_ ? 2 : 1), implement_);
    connect(implement_, &QAction::triggered, this, [this] {
        if (interfaces_) ImplementInterfaceIn(this, *interfaces_, *histories_, CurrentComponent());
        Watch();
    });
}

void WorkbenchWindow::EncapsulateFields() {
    const std::shared_ptr<vbhost::FileComponent> component = CurrentComponent();
    if (!refactoring_ || !component || !component->Module()) {
        QMessageBox::information(this, kTitle, QStringLiteral("Open the code of a class, form or user control first."));
        return;
    }
    try {
        EncapsulateFieldsWindow window(*refactoring_, component, this);
        if (window.Rows().empty()) {
            QMessageBox::information(this, kTitle,
                                     QString::fromStdU16String(component->Name()) + QStringLiteral(" has no field to wrap."));
            return;
        }
        if (BeforeEncapsulateFieldsShown) BeforeEncapsulateFieldsShown(window);
        else window.exec();
        if (window.result() != QDialog::Accepted) return;
        std::vector<std::u16string> problems;
        histories_->Edit(*component, [&](vbhost::FileCodeModule&) {
            problems = refactoring_->Apply(component, window.Rows(), window.State());
        });
        if (!problems.empty()) {
            QString text;
            for (const std::u16string& problem : problems) text += QString::fromStdU16String(problem) + QStringLiteral("\n");
            QMessageBox::warning(this, kTitle, text.trimmed());
        }
    } catch (const VbError& error) {
        QMessageBox::critical(this, kTitle, ShownMessage(error.Description()));
    }
    Watch();
}

std::shared_ptr<vbhost::FileComponent> WorkbenchWindow::CurrentComponent() const {
    if (!explorer_->hasFocus())
        if (auto component = TabComponent(tabs_->currentIndex())) return component;
    return host_.SelectedComponent();
}

void WorkbenchWindow::ViewCode() {
    if (CodeWindow* window = OpenCodeWindow(CurrentComponent())) window->Editor()->setFocus();
}

void WorkbenchWindow::ViewObject() {
    if (ObjectWindow* window = OpenObjectWindow(CurrentComponent())) window->setFocus();
}

void WorkbenchWindow::ActivateTab(int index) {
    const auto component = index >= 0 ? TabComponent(index) : nullptr;
    if (!component) return;
    SelectComponent(component);
    explorer_->Select(*component);
}

void WorkbenchWindow::SelectComponent(const std::shared_ptr<vbhost::FileComponent>& component) {
    host_.Vbe()->SetSelected(component);
}

void WorkbenchWindow::UpdateTitle() {
    bool modified = false;
    if (host_.Project())
        for (const auto& component : host_.Project()->Components())
            if (!modified) modified = IsUnsaved(*component);
    const QString name = host_.Project() ? ShownName(host_.Project()->Name()) : QStringLiteral("(no project)");
    setWindowTitle(name + QStringLiteral("[*] - ") + kTitle);
    setWindowModified(modified);
    for (int i = 0; i < tabs_->count(); ++i) {
        auto* window = qobject_cast<CodeWindow*>(tabs_->widget(i));
        if (!window) continue;
        const auto& component = window->Component();
        const bool unsaved = window->HasUnsavedChanges();
        window->setWindowModified(unsaved);
        // A tab bar lays all its tabs out again for each text set.
        const QString text = ShownName(component->Name()) + (unsaved ? QStringLiteral(" *") : QString());
        if (tabs_->tabText(i) != text) tabs_->setTabText(i, text);
    }
}

bool WorkbenchWindow::SaveComponent(vbhost::FileComponent& component) { return files_->Save(component); }

bool WorkbenchWindow::SaveActive() {
    if (CodeWindow* window = ActiveCodeWindow()) return SaveComponent(*window->Component());
    if (const auto selected = host_.SelectedComponent()) return SaveComponent(*selected);
    return true;
}

bool WorkbenchWindow::SaveAll() { return files_->SaveAll(); }

bool WorkbenchWindow::ConfirmUnsavedChanges() { return files_->ConfirmUnsavedChanges(); }

void WorkbenchWindow::CheckFilesOnDisk() { files_->CheckOnDisk(); }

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
    SaveWorkspace();
    SaveWindowPlacement(*this);
    // The host shuts down: every add-in is disconnected, and their windows close with them.
    try {
        host_.DisconnectAll();
    } catch (const VbError&) {
    }
    event->accept();
    emit Closed();
}

}  // namespace tavrolin::workbench
