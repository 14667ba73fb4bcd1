#include "app/Commands.h"
#include "app/GenerateOptions.h"
#include "app/OptionControls.h"
#include "app/ProjectTypes.h"
#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "core/ErrorReport.h"
#include "core/InsertRefusal.h"
#include "core/InsertTarget.h"
#include "dialog/EncapsulateFields.h"
#include "dialog/HeadlessDialog.h"
#include "dialog/ImplementInterface.h"
#include "history/HistoryFile.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/LockWait.h"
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
#include <sstream>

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
    if (options.InsertFile) host->Open(PathFromUtf8(*options.InsertFile));
    else host->OpenProject(PathFromUtf8(*options.ProjectFile));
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

// Shows the dialog, fills it from the options and presses Copy or Insert as the user does, Shift
// held for --remember. Nothing when it went through; otherwise the exit status, the message the
// dialog showed on err.
std::optional<int> Press(HeadlessDialog& dialog, const HistoryStore& history, const vbhost::Host* host,
                         const GenerateOptions& options, std::ostream& err) {
    forms::HeadlessWindowSystem& windows = dialog.Windows();
    windows.ClearMessageBoxes();
    forms::Form& form = dialog.Window();
    form.Show(false);
    if (options.Recall) PickRemembered(form, HistoryRecordKey(history.Records().ItemOf(*options.Recall)));
    FillControls(options, form);

    const bool insert = InsertsIntoAModule(options);
    auto& button = form.Get<forms::CommandButton>(insert ? u"cmdInsert" : u"cmdCopy");
    if (!button.Enabled() || !button.Visible()) {
        err << ToUtf8(NotOfferedMessage(*host, dialog.CurrentRequest())) << '\n';
        form.Unload();
        return ExitRefused;
    }
    button.UserMouseDown(forms::vbLeftButton, options.Remember ? forms::vbShiftMask : 0);
    button.UserClick();
    form.Unload();
    if (windows.MessageBoxes().empty()) return std::nullopt;
    const auto& box = windows.MessageBoxes().front();
    if (box.Style == forms::vbExclamation) {
        err << ToUtf8(box.Prompt) << '\n';
        return ExitRefused;
    }
    PrintErrorReport(box.Prompt, err);
    return ExitFailure;
}

// Insert through the dialog, then save the component; a failure leaves the file as it was, and
// so does a refusal. The module file is locked from the check of what was read to the rename, so
// that a Tavrolin running at the same time waits; a file changed by anyone since it was read is
// read again, under the lock of the file now there, and the Insert done again on it, so that no
// other change is lost. So is a file another program wrote into while it was mapped, whatever the
// Insert made of the mixed bytes: what the dialog said is told only once the file is seen unchanged.
std::optional<int> InsertIntoTarget(vbhost::Host& host, const GenerateOptions& options,
                                    const std::function<std::optional<int>(std::ostream&)>& pressInsert,
                                    std::ostream& err) {
    const std::shared_ptr<vbhost::FileComponent> component = host.SelectedComponent();
    if (!component || !component->Module()) return pressInsert(err);  // the dialog offers no Insert
    // Another stamp, or a mapping no longer the file's bytes.
    const auto changed = [&] { return component->ChangedOnDisk() || !component->Module()->Text().FileIntact(); };
    try {
        bool readAgain = false;  // also when the stamp looks the same: what the Insert did is dropped
        for (int attempt = 1;; ++attempt) {
            const bool last = attempt == 5;
            const FileLock lock(component->Path());
            try {
                if (readAgain || component->ChangedOnDisk()) component->Reload();
                readAgain = false;
                if (options.Line) host.PutCaretOnFileLine(*options.Line);
                std::ostringstream said;
                if (const auto status = pressInsert(said)) {
                    if (changed()) {
                        if (last) ThrowFileChanged(component->Path());
                        readAgain = true;
                        continue;
                    }
                    err << said.str();
                    return status;
                }
                component->Save();
                return std::nullopt;
            } catch (const VbError& error) {
                if (!IsFileChangedError(error) && !changed()) throw;
                if (last) {
                    if (IsFileChangedError(error)) throw;
                    ThrowFileChanged(component->Path());
                }
                readAgain = true;
            }
        }
    } catch (const std::bad_alloc&) {
        ThrowFileError(component->Path(), "Cannot insert into", ENOMEM);
    }
}

// Wraps the fields of the selected component in properties (--encapsulate), or gives it the
// procedures of an interface (--implement); the problems on err, status 2, when it cannot.
std::optional<int> RefactorTarget(vbhost::Host& host, const GenerateOptions& options, std::ostream& err) {
    const std::shared_ptr<vbhost::FileComponent> component = host.SelectedComponent();
    if (!component) {
        err << "the project has no component to insert into\n";
        return ExitRefused;
    }
    if (!component->Module() || !AcceptsInsert(component->Type())) {
        err << ToUtf8(component->Name()) << " takes no properties\n";
        return ExitRefused;
    }
    const ProjectTypes types = TypesOf(host);
    std::vector<std::u16string> problems;
    if (options.Implement) {
        const auto project = host.Vbe()->ActiveVBProject();
        const auto interfaceComponent = project ? ComponentNamed(*project, *options.Implement) : nullptr;
        if (!interfaceComponent || !interfaceComponent->CodeModule()) {
            err << "the project has no module named " << ToUtf8(*options.Implement) << '\n';
            return ExitRefused;
        }
        problems = ImplementInterface(component, *interfaceComponent->CodeModule(), *options.Implement, types.Objects,
                                      types.UserTypes);
    } else {
        const std::vector<FieldChoice> fields = OfferedFields(*component->Module(), types.Objects, types.UserTypes);
        if (fields.empty()) {
            err << ToUtf8(component->Name()) << " has no field to wrap\n";
            return ExitRefused;
        }
        std::optional<StateType> state;
        if (options.WrapInType) state = ProposedStateType(*component);
        problems = EncapsulateFields(component, fields, state, types.Objects, types.UserTypes);
    }
    if (problems.empty()) return std::nullopt;
    for (const std::u16string& problem : problems) err << ToUtf8(component->Name()) << ": " << ToUtf8(problem) << '\n';
    return ExitRefused;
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

    // A wait for another program's lock is told on err.
    StreamLockWaitView lockWait(err);
    const LockWaitScope waitScope(lockWait);
    // The history is read only for --recall and --remember. Unlike the dialog, a remembered
    // property that cannot be saved is a failure.
    HistoryStore history(FileReading::Map);
    std::filesystem::path historyFile;
    try {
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
                << ShortenedForMessage(PathToUtf8(historyFile)) << '\n';
            return ExitRefused;
        }

        const std::unique_ptr<vbhost::Host> host = OpenTarget(options);
        if (options.Encapsulate || options.Implement) {
            const auto refactor = [&](std::ostream& said) { return RefactorTarget(*host, options, said); };
            if (const auto status = InsertIntoTarget(*host, options, refactor, err)) return *status;
            return ExitDone;
        }
        HeadlessDialog dialog(history, host ? host->Vbe() : nullptr);
        const auto press = [&](std::ostream& said) { return Press(dialog, history, host.get(), options, said); };
        if (!InsertsIntoAModule(options)) {
            if (const auto status = press(err)) return *status;
            RequireHistoryTextIntact(history.Records(), historyFile);
            WriteClipboardText(dialog.ClipboardText(), out);
        } else if (const auto status = InsertIntoTarget(
                       *host, options, press, err)) {
            return *status;
        }
        if (options.Remember && !historyFile.empty()) {
            PrepareHistoryFolder(historyFile);
            history.SaveOrRaise(historyFile);
        }
        return ExitDone;
    } catch (const VbError& e) {
        // A history written into while it was mapped gives errors of its own: told as what it is.
        if (!history.Records().TextIntact()) {
            try {
                RequireHistoryTextIntact(history.Records(), historyFile);
            } catch (const VbError& changed) {
                PrintErrorReport(ErrorReportText(changed), err);
                return ExitFailure;
            }
        }
        PrintErrorReport(ErrorReportText(e), err);
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        err << "tavrolin generate: out of memory\n";
        return ExitFailure;
    }
}

}  // namespace tavrolin
