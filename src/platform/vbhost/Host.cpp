#include "platform/vbhost/Host.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/Utf8.h"

#include "platform/vbhost/ComponentType.h"

#include <algorithm>

namespace tavrolin::vbhost {

Host::Host(FileReading reading) : vbe_(std::make_shared<HostVbe>()), reading_(reading) {}

Host::~Host() {
    try {
        DisconnectAll();
    } catch (...) {  // an add-in failing at shutdown must not end the program
    }
}

void Host::Open(const std::filesystem::path& path, bool listFailures) { Show(Read(path, listFailures, reading_)); }

std::shared_ptr<FileProject> Host::Read(const std::filesystem::path& path, bool listFailures, FileReading reading) {
    if (!IsProjectFile(path)) return FileProject::OpenModule(path, reading);
    if (listFailures) return FileProject::OpenProjectListingFailures(path, reading);
    return FileProject::OpenProject(path, reading);
}

void Host::OpenProject(const std::filesystem::path& vbpPath) { Show(FileProject::OpenProject(vbpPath, reading_)); }

void Host::Show(std::shared_ptr<FileProject> project) {
    vbe_->SetSelected(project->ComponentCount() == 0 ? nullptr : project->Component(0));
    vbe_->SetProject(std::move(project));
}

std::shared_ptr<FileComponent> Host::RequireComponent(const std::u16string& name) const {
    auto component = Project() ? Project()->ComponentNamed(name) : nullptr;
    if (!component) {
        // A file whose header could not be read may be the one meant: its reason is told.
        std::u16string unread;
        if (Project())
            for (const auto& listed : Project()->Components())
                if (!listed->HeaderError().empty()) {
                    unread = u"; a file not read for its name: " + listed->HeaderError();
                    break;
                }
        throw StandardError(vberr::SubscriptOutOfRange, u"no component named " + ShortenedForMessage(name) + unread);
    }
    return component;
}

void Host::SelectComponent(const std::u16string& name) { vbe_->SetSelected(RequireComponent(name)); }

FileCodeModule& Host::SelectedCodeModule() const {
    const auto component = SelectedComponent();
    if (!component) throw VbError(vberr::ObjectVariableNotSet, u"No component is selected");
    if (!component->Module()) {
        if (!component->LoadError().empty()) throw VbError(vberr::ObjectVariableNotSet, component->LoadError());
        const std::u16string kind = component->Type() == vbide::vbext_ct_ResFile ? u"a resource file" : u"a document";
        throw VbError(vberr::ObjectVariableNotSet,
                      u"The component \"" + ShortenedForMessage(component->Name()) + u"\" is " + kind + u" and has no code module");
    }
    return *component->Module();
}

void Host::PutCaretOnFileLine(std::int32_t fileLine) {
    FileCodeModule& module = SelectedCodeModule();
    const std::int32_t line = module.CodeLineOfFileLine(fileLine);
    module.CodePane()->SetSelection(line, 1, line, 1);
}


void Host::SaveSelectedComponent() {
    if (const auto component = SelectedComponent()) component->Save();
}

void Host::SaveAll() {
    if (!Project()) return;
    for (const auto& component : Project()->Components()) component->Save();
}

std::size_t Host::SaveModified() {
    std::size_t saved = 0;
    if (!Project()) return saved;
    for (const auto& component : Project()->Components()) {
        if (!component->HasUnsavedChanges()) continue;
        component->Save();
        ++saved;
    }
    return saved;
}

bool Host::ClickButton(const std::u16string& barName, const std::u16string& caption) {
    const auto bar = vbe_->Bars()->Bar(barName);
    const auto button = bar ? bar->ButtonCaptioned(caption) : nullptr;
    return button && vbe_->EventSource()->RaiseClick(button);
}

std::vector<std::u16string> Host::ButtonCaptions(const std::u16string& barName) const {
    std::vector<std::u16string> captions;
    if (const auto bar = vbe_->Bars()->Bar(barName))
        for (const auto& button : bar->Buttons()) captions.push_back(button->Caption());
    return captions;
}

void Host::RegisterAddIn(const std::u16string& progId, AddInTable::Factory factory, std::u16string description) {
    addIns_.Register(progId, std::move(factory), std::move(description));
}

void Host::CompleteStartup() {
    startingUp_ = false;
    // An add-in may connect or disconnect others from its handler: by identifier, one at a time.
    for (;;) {
        const auto pending = std::find_if(connections_.begin(), connections_.end(),
                                          [](const Connection& c) { return c.startupPending; });
        if (pending == connections_.end()) return;
        pending->startupPending = false;
        const auto object = pending->object;
        object->IDTExtensibility_OnStartupComplete();
    }
}

void Host::NotifyAddInsUpdate() {
    std::vector<std::shared_ptr<vbide::IDTExtensibility>> objects;
    for (const Connection& connection : connections_) objects.push_back(connection.object);
    for (const auto& object : objects) object->IDTExtensibility_OnAddInsUpdate();
}

std::shared_ptr<vbide::IDTExtensibility> Host::ConnectAddIn(const std::u16string& progId,
                                                            vbide::vbext_ConnectMode mode) {
    if (IsConnected(progId)) throw VbError(vberr::InvalidProcedureCall, u"The add-in is already connected: " + progId);
    Connection connection{progId, addIns_.Create(progId), std::make_shared<HostAddIn>()};
    connection.object->IDTExtensibility_OnConnection(vbe_, mode, connection.addIn);
    connection.startupPending = mode == vbide::vbext_cm_Startup && startingUp_;
    connections_.push_back(connection);
    if (mode == vbide::vbext_cm_Startup && !startingUp_) connection.object->IDTExtensibility_OnStartupComplete();
    return connection.object;
}

bool Host::DisconnectAddIn(const std::u16string& progId, vbide::vbext_DisconnectMode mode) {
    const auto it = std::find_if(connections_.begin(), connections_.end(),
                                 [&](const Connection& c) { return TextEquals(c.progId, progId); });
    if (it == connections_.end()) return false;
    const Connection connection = *it;
    connections_.erase(it);
    connection.object->IDTExtensibility_OnDisconnection(mode);
    return true;
}

bool Host::IsConnected(const std::u16string& progId) const {
    return std::any_of(connections_.begin(), connections_.end(),
                       [&](const Connection& c) { return TextEquals(c.progId, progId); });
}

void Host::DisconnectAll() {
    while (!connections_.empty()) DisconnectAddIn(connections_.back().progId, vbide::vbext_dm_HostShutdown);
}

}  // namespace tavrolin::vbhost
