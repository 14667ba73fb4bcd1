#include "app/Commands.h"
#include "history/HeadlessInputs.h"
#include "app/GenerateOptions.h"
#include "core/ClipboardText.h"
#include "core/DataTypeRule.h"
#include "core/Delivery.h"
#include "core/ErrorReport.h"
#include "core/Generation.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/os/FileLock.h"
#include "platform/os/Files.h"
#include "platform/os/ProgramFile.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

namespace tavrolin {

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailure = 1;
constexpr int ExitRefused = 2;

// The options over the dialog's starting state, in the order of the dialog's inputs; an explicit
// object state comes after the data type, so it overrides the data-type rule.
void ApplyOptions(const GenerateOptions& options, HeadlessInputs& inputs) {
    if (options.Arguments) inputs.SetArguments(*options.Arguments);
    if (options.MemberVariable) inputs.SetMemberVariable(*options.MemberVariable);
    if (options.InitValue) inputs.SetInitValue(*options.InitValue);
    if (options.DataType) inputs.SetDataType(*options.DataType);
    if (options.ObjectState) inputs.SetObjectState(*options.ObjectState);
    if (options.Kind) inputs.SelectKind(*options.Kind);
    if (options.Scope) inputs.SelectScope(*options.Scope);
    if (options.Description) inputs.SetDescription(*options.Description);
    if (options.DefaultMember) inputs.SetDefaultMember(true);
}

// The error report as the dialog shows it; its two CR characters become line feeds so that a
// terminal does not print the number over the description.
void PrintErrorReport(const VbError& error, std::ostream& err) {
    std::string text = ToUtf8(ErrorReportText(error));
    std::replace(text.begin(), text.end(), '\r', '\n');
    err << text << '\n';
}

// What Copy would put on the clipboard, as UTF-8.
void WriteClipboardText(const GeneratedProperty& generated, std::ostream& out) {
    const std::string bytes =
        ToUtf8(ClipboardText(generated.DeclarationText, generated.InitText, generated.ProcedureText));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) throw VbError(vberr::PathFileAccessError, u"Cannot write to standard output");
}

// The IDE host with the module file or project the options name; nothing when they name none.
std::unique_ptr<vbhost::Host> OpenTarget(const GenerateOptions& options) {
    if (!options.InsertFile && !options.ProjectFile) return nullptr;
    auto host = std::make_unique<vbhost::Host>();
    if (options.InsertFile) host->Open(std::filesystem::path(*options.InsertFile));
    else host->OpenProject(std::filesystem::path(*options.ProjectFile));
    if (options.Component) host->SelectComponent(*options.Component);
    return host;
}

// The names the data-type rule counts as objects: the built-ins and the opened project's classes.
std::vector<std::u16string> ObjectTypes(const vbhost::Host* host) {
    std::vector<std::u16string> types = BuiltInObjectTypes();
    if (host && host->Project())
        for (const std::u16string& name : host->Project()->ClassNames()) types.push_back(name);
    return types;
}

// Insert as the dialog's Insert does, then save the component; a failure leaves the file as it
// was, and so does a refusal, which is returned.
// The module file is locked from the check of what was read to the rename, so that a Tavrolin
// running at the same time waits; a file changed by anyone since it was read is read again and
// the Insert done again on it, so that no other change is lost.
std::optional<Refusal> InsertIntoTarget(vbhost::Host& host, const GenerateOptions& options,
                                        const PropertyRequest& request) {
    const std::shared_ptr<vbhost::FileComponent> component = host.SelectedComponent();
    if (!component || !component->Module()) return InsertProperty(component, request);  // raises
    const FileLock lock(component->Path());
    try {
        for (int attempt = 1;; ++attempt) {
            if (component->ChangedOnDisk()) component->Reload();
            if (options.Line) host.PutCaretOnFileLine(*options.Line);
            if (auto refusal = InsertProperty(component, request)) return refusal;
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

bool InsertsIntoAModule(const GenerateOptions& options) { return options.InsertFile || options.Component; }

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
        HistoryStore history;
        std::filesystem::path historyFile;
        if (options.Recall || options.Remember) {
            try {
                historyFile = HistoryFilePath();
            } catch (const VbError&) {
            }
            if (!historyFile.empty()) history.Load(historyFile);
        }

        const std::unique_ptr<vbhost::Host> host = OpenTarget(options);
        HeadlessInputs inputs(ObjectTypes(host.get()));
        if (options.Recall) {
            if (!history.Records().Contains(*options.Recall) && history.LoadFailure()) {
                PrintErrorReport(*history.LoadFailure(), err);
                return ExitFailure;
            }
            if (!history.Records().Contains(*options.Recall)) {
                err << "tavrolin generate: no remembered property is named '" << ToUtf8(*options.Recall) << "' in "
                    << historyFile.string() << '\n';
                return ExitRefused;
            }
            // As picking the name in the dialog's list: the name box shows the record's name.
            inputs.SetName(HistoryRecordKey(history.Records().ItemOf(*options.Recall)));
            history.Recall(inputs);
        }
        if (options.Name) inputs.SetName(*options.Name);
        ApplyOptions(options, inputs);
        const PropertyRequest request = inputs.CurrentRequest();

        if (const auto refusal = ValidateRequest(request)) {
            err << ToUtf8(refusal->Message) << '\n';
            return ExitRefused;
        }
        if (!InsertsIntoAModule(options)) {
            WriteClipboardText(GenerateProperty(request), out);
        } else if (const auto refusal = InsertIntoTarget(*host, options, request)) {
            err << ToUtf8(refusal->Message) << '\n';
            return ExitRefused;
        }
        if (options.Remember) {
            history.Remember(inputs);
            if (!historyFile.empty()) {
                PrepareHistoryFolder(historyFile);
                history.SaveOrRaise(historyFile);
            }
        }
        return ExitDone;
    } catch (const VbError& e) {
        PrintErrorReport(e, err);
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        err << "tavrolin generate: out of memory\n";
        return ExitFailure;
    }
}

}  // namespace tavrolin
