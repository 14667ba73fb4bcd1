#pragma once

#include "platform/vbhost/Host.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QTabWidget;

namespace tavrolin::workbench {

class AddInsMenu;
class EncapsulateFieldsWindow;
class FieldRefactoring;
class InterfaceRefactoring;
class DefinitionJump;
class EditorOptions;
class FindReplace;
class CodeWindow;
class ModuleHistories;
class ObjectWindow;
class ProjectExplorer;
class ProjectFiles;
class ProjectReading;
class WorkspaceFile;

// The host's main window: the project explorer, code windows in tabs, the Add-Ins menu and
// saving on request. Nothing is written until the user saves; closing asks about unsaved changes
// and then disconnects every add-in as the host shuts down.
class WorkbenchWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit WorkbenchWindow(vbhost::Host& host, QWidget* parent = nullptr);
    ~WorkbenchWindow() override;

    // Start-up, in this order: StartUp connects the add-ins the add-in list loads at start-up
    // (mode 1); then Open; CompleteStartup, once the window is shown, sends them OnStartupComplete.
    void StartUp();
    void CompleteStartup();

    // Opens a project (.vbp) or one module file; false, after a message, when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    // The same for a project read already (or being read) on another thread.
    bool Open(ProjectReading& reading);
    // Opens (or brings forward) the code window of a component; null for one without code.
    CodeWindow* OpenCodeWindow(const std::shared_ptr<vbhost::FileComponent>& component);
    CodeWindow* ActiveCodeWindow() const;
    // Opens (or brings forward) the object window of a form, user control, property page or user
    // document; null for another component or one that cannot be read.
    ObjectWindow* OpenObjectWindow(const std::shared_ptr<vbhost::FileComponent>& component);
    ObjectWindow* ObjectWindowOf(const vbhost::FileComponent& component) const;
    // F7 and Shift+F7: the code or object window of the active window's component (the
    // project window's selection while it has the focus).
    void ViewCode();
    void ViewObject();

    // Saving, prompts and watching are the ProjectFiles'; a file that cannot be written is named
    // in a message and stays modified.
    bool SaveComponent(vbhost::FileComponent& component);
    bool SaveActive();
    bool SaveAll();

    // Asks about unsaved changes: true when the caller may go on (saved or discarded).
    bool ConfirmUnsavedChanges();
    // Looks at the open files again: one changed on disk is reloaded, or the user chooses.
    void CheckFilesOnDisk();

    // Add-Ins > Encapsulate Fields..., over what the program gives; the window shows the active
    // window's component's fields, and OK wraps them as one undo step.
    void SetFieldRefactoring(std::shared_ptr<FieldRefactoring> refactoring);
    void EncapsulateFields();
    QAction* EncapsulateFieldsAction() const { return encapsulate_; }
    // Shows the window before it runs (tests press its buttons); null: none.
    std::function<void(EncapsulateFieldsWindow&)> BeforeEncapsulateFieldsShown;
    // Add-Ins > Implement Interface..., over what the program gives, for the active window's
    // component, as one undo step.
    void SetInterfaceRefactoring(std::shared_ptr<InterfaceRefactoring> refactoring);
    QAction* ImplementInterfaceAction() const { return implement_; }

    ProjectExplorer* Explorer() const { return explorer_; }
    AddInsMenu* AddIns() const { return addIns_; }
    FindReplace* Finder() const { return find_; }
    ProjectFiles* Files() const { return files_; }
    ModuleHistories* Histories() const { return histories_; }
    DefinitionJump* Definitions() const { return definitions_; }
    EditorOptions* Options() const { return options_; }
    QTabWidget* Tabs() const { return tabs_; }
    vbhost::Host& Host() const { return host_; }

    void ShowAddInManager();

    // The open code window of a component, or null.
    CodeWindow* CodeWindowOf(const vbhost::FileComponent& component) const;
    // The component differs from its file (its undo may have come back to it).
    bool IsUnsaved(const vbhost::FileComponent& component) const;
    // Modules were changed with no code window telling: the explorer's marks and the title
    // are brought up to date.
    void ShowModuleStates();

signals:
    // The window closed after its close was confirmed.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    // Open, with what makes the host's project.
    bool Open(const std::filesystem::path& path, const std::function<void()>& hostOpen);
    void UpdateTitle();
    std::shared_ptr<vbhost::FileComponent> TabComponent(int index) const;
    std::shared_ptr<vbhost::FileComponent> CurrentComponent() const;
    void SelectComponent(const std::shared_ptr<vbhost::FileComponent>& component);
    void ActivateTab(int index);
    void GoToLine();
    void OpenFromMenu();
    void OpenRecent(const std::filesystem::path& project);
    // The File menu's list of recent projects, read again each time it opens.
    void ListRecentProjects();
    // The open code windows and their places, from and to the project's workspace file.
    void RestoreWorkspace();
    void SaveWorkspace();
    // Watches the files of the modules read so far for changes by other programs.
    void Watch();
    void CloseCodeWindows();
    void CloseCodeWindow(int index);

    vbhost::Host& host_;
    ProjectExplorer* explorer_;
    QTabWidget* tabs_;
    AddInsMenu* addIns_ = nullptr;
    QAction* encapsulate_ = nullptr;
    std::shared_ptr<FieldRefactoring> refactoring_;
    QAction* implement_ = nullptr;
    std::shared_ptr<InterfaceRefactoring> interfaces_;
    ModuleHistories* histories_;
    ProjectFiles* files_;
    FindReplace* find_;
    std::unique_ptr<WorkspaceFile> workspace_;
    QMenu* fileMenu_ = nullptr;
    QAction* recentEnd_ = nullptr;  // the separator after the recent projects
    DefinitionJump* definitions_;
    EditorOptions* options_;
    bool closed_ = false;
};

}  // namespace tavrolin::workbench
