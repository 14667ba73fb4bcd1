#include "app/Commands.h"
#include "app/GenerateOptions.h"
#include "app/OptionControls.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "core/ErrorReport.h"
#include "core/InsertRefusal.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/HeadlessClipboard.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/ProgramFile.h"
#include "platform/vbhost/Host.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

namespace tavrolin {

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailure = 1;
constexpr int ExitRefused = 2;

// The error report as the dialog shows it; its two CR characters become line feeds so that a
// terminal does not print the number over the description.
void PrintErrorReport(const std::u16string& report, std::ostream& err) {
    std::string text = ToUtf8(report);
    std::replace(text.begin(), text.end(), '\r', '\n');
    err << text << '\n';
}

// What Copy put on the clipboard, as UTF-8.
void WriteClipboardText(const std::u16string& text, std::ostream& out) {
    const std::string bytes = ToUtf8(text);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw VbError(vberr::PathFileAccessError, u"Cannot write to standard output");
}

bool InsertsIntoAModule(const GenerateOptions& options) { return options.InsertFile || options.Component; }

// The IDE host with the module file or project the options name, its component selected and the
// caret on the given file line; nothing when they name none.
std::unique_ptr<vbhost::Host> OpenTarget(const GenerateOptions& options) {
    if (!options.InsertFile && !options.ProjectFile) return nullptr;
    auto host = std::make_unique<vbhost::Host>();
    host->Open(std::filesystem::path(options.InsertFile ? *options.InsertFile : *options.ProjectFile));
    if (options.Component) host->SelectComponent(*options.Component);
    if (options.Line) host->PutCaretOnFileLine(*options.Line);
    return host;
}

// Picks the name from the dialog's name list, as the user does: the dialog recalls its record.
bool PickRemembered(forms::Form& dialog, const std::u16string& name) {
    auto& cboName = dialog.Get<forms::ComboBox>(u"cboName");
    const auto& items = cboName.Items();
    const auto at = std::ranges::find(items, name);
    if (at == items.end()) return false;
    cboName.UserPick(static_cast<std::int32_t>(at - items.begin()));
    return true;
}

// Why the dialog offers no Insert: the selected component takes no properties, or there is none.
std::u16string NotOfferedMessage(const vbhost::Host& host, const PropertyRequest& request) {
    const auto component = host.SelectedComponent();
    if (!component) return u"the project has no component to insert into";
    if (const auto refusal = InsertRefusal(*component, request)) return refusal->Message;
    return component->Name() + u" takes no properties";
}

}  // namespace

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GenerateOptions options;
    try {
        options = ParseGenerateOptions(args);
    } catch (const UsageError& e) {
        err << "tavrolin generate: " << e.what() << "\n\n" << GenerateUsageText();
        return ExitRefused;
    }
    if (options.Help) {
        out << GenerateUsageText();
        return ExitDone;
    }

    try {
        // The history is read only for --recall and --remember; like the dialog's, it fails silently.
        HistoryStore history;
        std::filesystem::path historyFile;
        if (options.Recall || options.Remember) {
            try {
                historyFile = HistoryFilePath();
            } catch (const VbError&) {
            }
            if (!historyFile.empty()) history.Load(historyFile);
        }
        if (options.Recall && !history.Records().Contains(*options.Recall)) {
            err << "tavrolin generate: no remembered property is named '" << ToUtf8(*options.Recall) << "' in "
                << historyFile.string() << '\n';
            return ExitRefused;
        }

        // The dialog itself, on windows without a screen: Copy puts its text on a clipboard that
        // keeps it, Insert writes into the host's selected component.
        const std::unique_ptr<vbhost::Host> host = OpenTarget(options);
        forms::HeadlessWindowSystem windows;
        forms::HeadlessClipboard clipboard;
        frmTavrolin dialog(windows, clipboard, history);
        if (host) dialog.VBInstance = host->Vbe();
        forms::Form& form = dialog.Window();
        form.Show(false);
        if (options.Recall) PickRemembered(form, HistoryRecordKey(history.Records().ItemOf(*options.Recall)));
        FillControls(options, form);

        const bool insert = InsertsIntoAModule(options);
        auto& button = form.Get<forms::CommandButton>(insert ? u"cmdInsert" : u"cmdCopy");
        if (!button.Enabled() || !button.Visible()) {
            err << ToUtf8(NotOfferedMessage(*host, dialog.CurrentRequest())) << '\n';
            return ExitRefused;
        }
        // Shift held on the button remembers the request, as in the dialog.
        button.UserMouseDown(forms::vbLeftButton, options.Remember ? forms::vbShiftMask : 0);
        button.UserClick();
        if (!windows.MessageBoxes().empty()) {
            const auto& box = windows.MessageBoxes().front();
            if (box.Style == forms::vbExclamation) {
                err << ToUtf8(box.Prompt) << '\n';
                return ExitRefused;
            }
            PrintErrorReport(box.Prompt, err);
            return ExitFailure;
        }

        if (insert) host->SaveSelectedComponent();  // a failure leaves the file as it was
        else WriteClipboardText(clipboard.Text(), out);
        if (options.Remember && !historyFile.empty()) {
            try {
                PrepareHistoryFolder(historyFile);
            } catch (const VbError&) {
            }
            history.Save(historyFile);
        }
        return ExitDone;
    } catch (const VbError& e) {
        PrintErrorReport(ErrorReportText(e), err);
        return ExitFailure;
    }
}

}  // namespace tavrolin
