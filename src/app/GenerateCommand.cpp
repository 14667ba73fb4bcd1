#include "app/Commands.h"
#include "app/GenerateOptions.h"
#include "app/OptionControls.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "core/ErrorReport.h"
#include "core/InsertRefusal.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryFile.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/HeadlessClipboard.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramFile.h"
#include "platform/vbhost/Host.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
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

// The IDE host with the module file or project the options name, its component selected;
// nothing when they name none.
std::unique_ptr<vbhost::Host> OpenTarget(const GenerateOptions& options) {
    if (!options.InsertFile && !options.ProjectFile) return nullptr;
    // A command is done before another program could rewrite its files in place: mapped.
    auto host = std::make_unique<vbhost::Host>(FileReading::Map);
    if (options.InsertFile) host->Open(std::filesystem::path(*options.InsertFile));
    else host->OpenProject(std::filesystem::path(*options.ProjectFile));
    if (options.Component) host->SelectComponent(*options.Component);
    return host;
}

// Picks the name from the dialog's name list, as the user does: the dialog recalls its record.
void PickRemembered(forms::Form& dialog, const std::u16string& name) {
    auto& cboName = dialog.Get<forms::ComboBox>(u"cboName");
    cboName.UserPickItem(name);
}

// Why the dialog offers no Insert: the selected component takes no properties, or there is none.
std::u16string NotOfferedMessage(const vbhost::Host& host, const PropertyRequest& request) {
    const auto component = host.SelectedComponent();
    if (!component) return u"the project has no component to insert into";
    if (const auto refusal = InsertRefusal(*component, request)) return refusal->Message;
    return component->Name() + u" takes no properties";
}

// The dialog itself, on windows without a screen: Copy puts its text on a clipboard that keeps
// it, Insert writes into the host's selected component.
class HeadlessDialog {
public:
    HeadlessDialog(HistoryStore& history, const vbhost::Host* host)
        : history_(history), host_(host), dialog_(windows_, clipboard_, history) {
        if (host) dialog_.VBInstance = host->Vbe();
    }

    const std::u16string& ClipboardText() const { return clipboard_.Text(); }

    // Shows the dialog, fills it from the options and presses Copy or Insert as the user does,
    // Shift held for --remember. Nothing when it went through; otherwise the exit status, the
    // message the dialog showed on err.
    std::optional<int> Press(const GenerateOptions& options, std::ostream& err) {
        windows_.ClearMessageBoxes();
        forms::Form& form = dialog_.Window();
        form.Show(false);
        if (options.Recall) PickRemembered(form, HistoryRecordKey(history_.Records().ItemOf(*options.Recall)));
        FillControls(options, form);

        const bool insert = InsertsIntoAModule(options);
        auto& button = form.Get<forms::CommandButton>(insert ? u"cmdInsert" : u"cmdCopy");
        if (!button.Enabled() || !button.Visible()) {
            err << ToUtf8(NotOfferedMessage(*host_, dialog_.CurrentRequest())) << '\n';
            form.Unload();
            return ExitRefused;
        }
        button.UserMouseDown(forms::vbLeftButton, options.Remember ? forms::vbShiftMask : 0);
        button.UserClick();
        form.Unload();
        if (windows_.MessageBoxes().empty()) return std::nullopt;
        const auto& box = windows_.MessageBoxes().front();
        if (box.Style == forms::vbExclamation) {
            err << ToUtf8(box.Prompt) << '\n';
            return ExitRefused;
        }
        PrintErrorReport(box.Prompt, err);
        return ExitFailure;
    }

private:
    HistoryStore& history_;
    const vbhost::Host* host_;
    forms::HeadlessWindowSystem windows_;
    forms::HeadlessClipboard clipboard_;
    frmTavrolin dialog_;
};

// Insert through the dialog, then save the component; a failure leaves the file as it was, and
// so does a refusal. The module file is locked from the check of what was read to the rename, so
// that a Tavrolin running at the same time waits; a file changed by anyone since it was read is
// read again and the Insert done again on it, so that no other change is lost.
std::optional<int> InsertIntoTarget(vbhost::Host& host, const GenerateOptions& options,
                                    const std::function<std::optional<int>()>& pressInsert) {
    const std::shared_ptr<vbhost::FileComponent> component = host.SelectedComponent();
    if (!component || !component->Module()) return pressInsert();  // the dialog offers no Insert
    const FileLock lock(component->Path());
    try {
        for (int attempt = 1;; ++attempt) {
            if (component->ChangedOnDisk()) component->Reload();
            if (options.Line) host.PutCaretOnFileLine(*options.Line);
            if (const auto status = pressInsert()) return status;
            try {
                component->Save();
                return std::nullopt;
            } catch (const VbError& error) {
                if (!IsFileChangedError(error) || attempt == 5) throw;
            }
        }
    } catch (const std::bad_alloc&) {
        ThrowFileError(component->Path(), "Cannot insert into", ENOMEM);
    }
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
        // The history is read only for --recall and --remember. Unlike the dialog, a remembered
        // property that cannot be saved is a failure.
        HistoryStore history(FileReading::Map);
        std::filesystem::path historyFile;
        if (options.Recall || options.Remember) {
            try {
                historyFile = HistoryFilePath();
            } catch (const VbError&) {
            }
            if (!historyFile.empty()) history.Load(historyFile);
        }
        if (options.Recall && !history.Records().Contains(*options.Recall) && history.LoadFailure()) {
            PrintErrorReport(ErrorReportText(*history.LoadFailure()), err);
            return ExitFailure;
        }
        if (options.Recall && !history.Records().Contains(*options.Recall)) {
            err << "tavrolin generate: no remembered property is named '" << ToUtf8(*options.Recall) << "' in "
                << historyFile.string() << '\n';
            return ExitRefused;
        }

        const std::unique_ptr<vbhost::Host> host = OpenTarget(options);
        HeadlessDialog dialog(history, host.get());
        if (!InsertsIntoAModule(options)) {
            if (const auto status = dialog.Press(options, err)) return *status;
            RequireHistoryTextIntact(history.Records(), historyFile);
            WriteClipboardText(dialog.ClipboardText(), out);
        } else if (const auto status =
                       InsertIntoTarget(*host, options, [&] { return dialog.Press(options, err); })) {
            return *status;
        }
        if (options.Remember && !historyFile.empty()) {
            PrepareHistoryFolder(historyFile);
            history.SaveOrRaise(historyFile);
        }
        return ExitDone;
    } catch (const VbError& e) {
        PrintErrorReport(ErrorReportText(e), err);
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        err << "tavrolin generate: out of memory\n";
        return ExitFailure;
    }
}

}  // namespace tavrolin
