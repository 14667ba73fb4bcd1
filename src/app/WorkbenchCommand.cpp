#include "app/Commands.h"

#include "addin/Addin.h"
#include "app/GenerateOptions.h"
#include "app/IdeArguments.h"
#include "app/WorkbenchRefactoring.h"
#include "base/VbError.h"
#include "platform/os/StartMode.h"
#include "platform/qt/QtSession.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QEventLoop>
#include <QMessageBox>

#include <iostream>

namespace tavrolin {

namespace {

constexpr char16_t kDescription[] =
    u"Tavrolin writes Visual Basic 6 class properties: the member variable, its initial value and the "
    u"Property Get, Let and Set procedures, inserted at the caret or copied.";

// Selects the component, opens its code window and puts the caret on the file line.
void ShowComponent(workbench::WorkbenchWindow& window, vbhost::Host& host, const IdeArguments& arguments) {
    try {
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

int RunWorkbench(int argc, char** argv, const std::vector<std::string>& args) {
    IdeArguments arguments;
    try {
        arguments = ParseIdeArguments(args, IdeCommandKind::Workbench);
    } catch (const UsageError& error) {
        std::cerr << "tavrolin ide: " << error.what() << "\n\n" << UsageText();
        return 2;
    }
    const std::unique_ptr<qt::QtSession> session = qt::StartQtSession(argc, argv);
    if (!session) return 1;
    vbhost::Host host;
    // The host creates the add-in as a component: its first object runs the start-up routine.
    host.RegisterAddIn(kConnectProgId, ConnectFactory(session->Windows, session->Clipboard), kDescription);

    workbench::WorkbenchWindow window(host);
    window.SetFieldRefactoring(MakeFieldRefactoring(host));
    window.SetInterfaceRefactoring(MakeInterfaceRefactoring(host));
    window.StartUp();
    if (!arguments.Path.empty() && window.Open(arguments.Path)) ShowComponent(window, host, arguments);
    window.show();
    window.CompleteStartup();
    if (arguments.Connect) {
        try {
            if (host.IsConnected(kConnectProgId)) host.ClickButton(u"Add-Ins", u"&Tavrolin");
            else host.ConnectAddIn(kConnectProgId, vbide::vbext_cm_External);
        } catch (const VbError& error) {
            QMessageBox::critical(&window, QStringLiteral("Tavrolin"), QString::fromStdU16String(error.Description()));
        }
    }
    QEventLoop loop;
    QObject::connect(&window, &workbench::WorkbenchWindow::Closed, &loop, &QEventLoop::quit);
    loop.exec();
    return 0;
}

}  // namespace tavrolin
