#include "app/Commands.h"

#include "addin/Addin.h"
#include "app/GenerateOptions.h"
#include "app/IdeArguments.h"
#include "app/WindowSession.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"
#include "platform/vbhost/SaveAtOnce.h"

#include <functional>
#include <iostream>
#include <memory>

namespace tavrolin {

namespace {


// Opens the project or module, selects the component and puts the caret on the file line.
// False, with the reason on standard error, when that cannot be done.
bool OpenInHost(vbhost::Host& host, const IdeArguments& arguments) {
    try {
        host.Open(arguments.Path);
    } catch (const VbError& error) {
        std::cerr << "tavrolin: " << ToUtf8(error.Description()) << '\n';  // it names the file
        return false;
    }
    try {
        if (arguments.Component) host.SelectComponent(*arguments.Component);
        const auto selected = host.SelectedComponent();
        // The first component is only where the dialog starts: one that cannot be read is named
        // by Insert, and Copy still works.
        if (!arguments.Component && selected) {
            try {
                selected->Module();
            } catch (const VbError&) {
                return true;
            }
        }
        if (selected && selected->Module()) host.PutCaretOnFileLine(arguments.Line);
    } catch (const VbError& error) {
        std::cerr << "tavrolin: " << ShortenedForMessage(arguments.Path.string()) << ": " << ToUtf8(error.Description()) << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunDialog(int argc, char** argv, const std::vector<std::string>& args) {
    IdeArguments arguments;
    try {
        arguments = ParseIdeArguments(args, IdeCommandKind::Dialog);
    } catch (const UsageError& error) {
        std::cerr << "tavrolin dialog: " << error.what() << "\n\n" << UsageText();
        return 2;
    }

    const std::unique_ptr<WindowSession> session = StartWindowSession(argc, argv);
    if (!session) return 1;
    // Declared after the session, so that it disconnects the add-in while the windows exist.
    vbhost::Host host;
    if (!OpenInHost(host, arguments)) return 1;

    // The host creates the add-in as a component: its first object runs the start-up routine.
    // Each Insert is on disk, in one save, when it is done; one that cannot be written is a failed
    // Insert, leaving the file and the module as they were.
    const auto saveInsert = [](const std::shared_ptr<vbide::VBComponent>& component,
                               const std::function<void()>& insert) { vbhost::SaveAtOnce(component, insert); };
    host.RegisterAddIn(kConnectProgId, ConnectFactory(session->Windows(), session->SystemClipboard(), saveInsert));
    host.ConnectAddIn(kConnectProgId, vbide::vbext_cm_External);
    int status = 1;
    // Connected from outside, the add-in shows its dialog at once; the session lasts as long as
    // the add-in has a window shown.
    if (session->AnyFormShown()) {
        session->RunWhileFormsShown();
        status = 0;
    } else {
        std::cerr << "tavrolin: the add-in could not show its dialog\n";
    }
    // Closing the dialog ends the session: the add-in is disconnected, saving remembered properties.
    host.DisconnectAddIn(kConnectProgId);
    return status;
}

}  // namespace tavrolin
