/*
 * Brings up the workbench in a fixed order: project reading, Qt session, host with the add-in
 * registered, window, then start-up, opening and showing. The parts are handed over in one
 * StartedWorkbench, whose later members use the earlier ones. Without a path nothing is read and
 * the window comes up with no project opened.
 */
#include "app/WorkbenchStart.h"

#include "addin/Addin.h"
#include "app/WorkbenchRefactoring.h"
#include "base/VbError.h"
#include "platform/qt/QtSession.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/FirstPaintWarmUp.h"
#include "platform/workbench/ProjectReading.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QMessageBox>

namespace tavrolin {

namespace {

constexpr char16_t kDescription[] =
    u"Tavrolin writes Visual Basic 6 class properties: the member variable, its initial value and the "
    u"Property Get, Let and Set procedures, inserted at the caret or copied.";

// How the host and the early reading read module files: the same for both.
constexpr FileReading kReading = FileReading::Copy;

// Selects the component, opens its code window and puts the caret on the file line.
void ShowComponent(workbench::WorkbenchWindow& window, vbhost::Host& host, const IdeArguments& arguments) {
    try {
        // Selecting comes first because the caret call below names no component and works on the
        // selected one. An unknown name ends in a warning box, and the workbench still starts.
        if (arguments.Component) host.SelectComponent(*arguments.Component);
        const auto selected = host.SelectedComponent();
        if (!selected || !selected->Module()) return;
        host.PutCaretOnFileLine(arguments.Line);
        window.OpenCodeWindow(selected);
    } catch (const VbError& error) {
        QMessageBox::warning(&window, QStringLiteral("Tavrolin"), QString::fromStdU16String(error.Description()));
    }
}

}  // namespace

// Defined here because the header only declares the member types, and unique_ptr needs them
// complete to destroy them.
StartedWorkbench::StartedWorkbench() = default;
StartedWorkbench::~StartedWorkbench() = default;

std::unique_ptr<StartedWorkbench> StartWorkbench(int& argc, char** argv, const IdeArguments& arguments) {
    auto started = std::make_unique<StartedWorkbench>();
    // Begun before the Qt session so that reading can overlap with the slower steps that follow.
    if (!arguments.Path.empty()) started->Reading = std::make_unique<workbench::ProjectReading>(arguments.Path, kReading);
    started->Session = qt::StartQtSession(argc, argv);
    if (!started->Session) return nullptr;
    started->WarmUp = std::make_unique<workbench::FirstPaintWarmUp>();
    started->Host = std::make_unique<vbhost::Host>(kReading);
    vbhost::Host& host = *started->Host;
    // The host creates the add-in as a component: its first object runs the start-up routine.
    host.RegisterAddIn(kConnectProgId, ConnectFactory(started->Session->Windows, started->Session->Clipboard),
                       kDescription);

    started->Window = std::make_unique<workbench::WorkbenchWindow>(host);
    workbench::WorkbenchWindow& window = *started->Window;
    // Both refactorings are set before start-up and hold a reference to the host, which is
    // destroyed after the window.
    window.SetFieldRefactoring(MakeFieldRefactoring(host));
    window.SetInterfaceRefactoring(MakeInterfaceRefactoring(host));
    window.StartUp();
    // A project that fails to open skips the code window, but the workbench is still shown.
    if (started->Reading && window.Open(*started->Reading)) ShowComponent(window, host, arguments);
    window.show();
    window.CompleteStartup();
    return started;
}

}  // namespace tavrolin
