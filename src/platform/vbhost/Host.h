#pragma once

#include "vbide/VBIDE.h"
#include "platform/vbhost/AddInTable.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/FileProject.h"
#include "platform/vbhost/HostVbe.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

// The built-in IDE host over VB6 source files: what its owner (the `ide` command, tests) drives.
// Every failure throws VbError; a file error names the file.
class Host {
public:
    // `reading`: how module files are read (see FileReading).
    explicit Host(FileReading reading = FileReading::Copy);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Opens a project (.vbp) or one module file (.cls .bas .frm .ctl .pag .dob .dsr) as the
    // active project and selects its first component. With `listFailures` a component whose
    // file cannot be read is listed with the reason instead of failing the whole project.
    void Open(const std::filesystem::path& path, bool listFailures = false);
    // Open in two halves: what it reads, which touches no host and may run on any thread (the
    // workbench reads a project while its window is made), and showing what was read.
    static std::shared_ptr<FileProject> Read(const std::filesystem::path& path, bool listFailures, FileReading reading);
    void Show(std::shared_ptr<FileProject> project);
    // Opens a project; a file that is not a .vbp is refused with a clear error naming it.
    void OpenProject(const std::filesystem::path& vbpPath);

    const std::shared_ptr<HostVbe>& Vbe() const { return vbe_; }
    std::shared_ptr<FileProject> Project() const { return vbe_->Project(); }
    std::shared_ptr<FileComponent> SelectedComponent() const { return vbe_->Selected(); }

    // Selects a component by name (without regard to case); error 9 naming it when unknown.
    void SelectComponent(const std::u16string& name);
    // The selected component's code module; an error naming the component when it has none (a
    // resource file, a related document) or nothing is selected.
    FileCodeModule& SelectedCodeModule() const;
    // The selected component's caret goes to column 1 of the shown line for this file line.
    void PutCaretOnFileLine(std::int32_t fileLine);
    // Saves the selected component, or all with code.
    void SaveSelectedComponent();
    void SaveAll();
    // Saves the components changed since they were read or saved; the number saved.
    std::size_t SaveModified();

    // Clicks the button of that caption on the named bar, raising Click through its
    // CommandBarEvents; false when there is no such button or nobody listens.
    bool ClickButton(const std::u16string& barName, const std::u16string& caption);
    // The captions of the buttons on the named bar, in order (empty for an unknown bar).
    std::vector<std::u16string> ButtonCaptions(const std::u16string& barName) const;

    // Add-ins by programmatic identifier.
    void RegisterAddIn(const std::u16string& progId, AddInTable::Factory factory, std::u16string description = {});
    const AddInTable& AddIns() const { return addIns_; }
    // Between these two the host is starting up: add-ins connected in mode vbext_cm_Startup
    // receive OnStartupComplete from CompleteStartup, once everything is loaded. Outside it a
    // mode 1 connection receives it at once.
    void BeginStartup() { startingUp_ = true; }
    void CompleteStartup();
    // OnAddInsUpdate to every connected add-in (the add-in list changed).
    void NotifyAddInsUpdate();
    // Creates the add-in and calls OnConnection with the VBE, the mode and its AddIn object;
    // in mode vbext_cm_Startup OnStartupComplete follows (see BeginStartup). Returns the connected object.
    std::shared_ptr<vbide::IDTExtensibility> ConnectAddIn(const std::u16string& progId,
                                                          vbide::vbext_ConnectMode mode = vbide::vbext_cm_External);
    // Calls OnDisconnection and drops the add-in; false when it was not connected.
    bool DisconnectAddIn(const std::u16string& progId,
                         vbide::vbext_DisconnectMode mode = vbide::vbext_dm_UserClosed);
    bool IsConnected(const std::u16string& progId) const;
    // Disconnects every add-in (host shutdown); also done by the destructor.
    void DisconnectAll();

private:
    struct Connection {
        std::u16string progId;
        std::shared_ptr<vbide::IDTExtensibility> object;
        std::shared_ptr<HostAddIn> addIn;
        bool startupPending = false;
    };

    std::shared_ptr<FileComponent> RequireComponent(const std::u16string& name) const;

    std::shared_ptr<HostVbe> vbe_;
    AddInTable addIns_;
    std::vector<Connection> connections_;
    bool startingUp_ = false;
    FileReading reading_;
};

}  // namespace tavrolin::vbhost
