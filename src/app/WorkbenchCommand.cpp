/*
 * Runs the workbench from its arguments to the closing of its window. Arguments are parsed before
 * any window is made, so a usage error ends with status 2 and no display is needed for it; a
 * failed start gives 1.
 */
#include "app/Commands.h"

#include "addin/Addin.h"
#include "app/GenerateOptions.h"
#include "app/IdeArguments.h"
#include "app/WorkbenchStart.h"
#include "base/VbError.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QEventLoop>
#include <QMessageBox>

#include <iostream>

namespace tavrolin {

int RunWorkbench(int argc, char** argv, const std::vector<std::string>& args) {
    IdeArguments arguments;
    try {
        arguments = ParseIdeArguments(args, IdeCommandKind::Workbench);
    } catch (const UsageError& error) {
        std::cerr << "tavrolin ide: " << error.what() << "\n\n" << UsageText();
        return 2;
    }
    const std::unique_ptr<StartedWorkbench> started = StartWorkbench(argc, argv, arguments);
    if (!started) return 1;
    vbhost::Host& host = *started->Host;
    workbench::WorkbenchWindow& window = *started->Window;
    if (arguments.Connect) {
        try {
            // An add-in that loaded at start-up is already connected, so its menu button is
            // clicked instead of connecting it a second time.
            if (host.IsConnected(kConnectProgId)) host.ClickButton(u"Add-Ins", u"&Tavrolin");
            else host.ConnectAddIn(kConnectProgId, vbide::vbext_cm_External);
        } catch (const VbError& error) {
            // A failed connection is shown, and the workbench carries on without it.
            QMessageBox::critical(&window, QStringLiteral("Tavrolin"), QString::fromStdU16String(error.Description()));
        }
    }
    QEventLoop loop;
    QObject::connect(&window, &workbench::WorkbenchWindow::Closed, &loop, &QEventLoop::quit);
    loop.exec();
    return 0;
}

}  // namespace tavrolin
