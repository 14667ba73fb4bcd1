#pragma once

#include "platform/vbhost/Host.h"

#include <QMainWindow>

#include <filesystem>
#include <memory>

class QFileSystemWatcher;
class QTabWidget;

namespace tavrolin::workbench {

class AddInsMenu;
class DefinitionJump;
class EditorOptions;
class FindReplace;
class CodeWindow;
class ProjectExplorer;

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
    // Opens (or brings forward) the code window of a component; null for one without code.
    CodeWindow* OpenCodeWindow(const std::shared_ptr<vbhost::FileComponent>& component);
    CodeWindow* ActiveCodeWindow() const;

    // Saving; a file that cannot be written is named in a message and stays modified.
    bool SaveComponent(vbhost::FileComponent& component);
    bool SaveActive();
    bool SaveAll();

    // Asks about unsaved changes: true when the caller may go on (saved or discarded).
    bool ConfirmUnsavedChanges();
    // Looks at the open files again: one changed on disk is reloaded, or the user chooses.
    void CheckFilesOnDisk();

    ProjectExplorer* Explorer() const { return explorer_; }
    AddInsMenu* AddIns() const { return addIns_; }
    FindReplace* Finder() const { return find_; }
    DefinitionJump* Definitions() const { return definitions_; }
    EditorOptions* Options() const { return options_; }
    QTabWidget* Tabs() const { return tabs_; }
    vbhost::Host& Host() const { return host_; }

    void ShowAddInManager();

    // The open code window of a component, or null.
    CodeWindow* CodeWindowOf(const vbhost::FileComponent& component) const;
    // The component differs from its file (its code window's undo may have come back to it).
    bool IsUnsaved(const vbhost::FileComponent& component) const;

signals:
    // The window closed after its close was confirmed.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void UpdateTitle();
    void SelectComponent(const std::shared_ptr<vbhost::FileComponent>& component);
    void ActivateTab(int index);
    void GoToLine();
    void OpenFromMenu();
    // Watches the files of the modules read so far for changes by other programs (a module not
    // read yet is read as it is on disk when it is needed).
    void Watch();
    void CloseCodeWindows();
    void CloseCodeWindow(int index);

    vbhost::Host& host_;
    ProjectExplorer* explorer_;
    QTabWidget* tabs_;
    AddInsMenu* addIns_ = nullptr;
    QFileSystemWatcher* watcher_;
    FindReplace* find_;
    DefinitionJump* definitions_;
    EditorOptions* options_;
    bool closed_ = false;
    bool checking_ = false;  // a prompt about files is up
};

}  // namespace tavrolin::workbench
