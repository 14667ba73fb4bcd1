#include "lsp/Server.h"

#include "base/PathText.h"
#include "core/DataTypeRule.h"
#include "core/UserTypes.h"
#include "core/ErrorReport.h"
#include "core/InsertRefusal.h"
#include "core/InsertTarget.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/EncapsulateFields.h"
#include "dialog/HeadlessDialog.h"
#include "dialog/ImplementInterface.h"
#include "vbtext/Lexer.h"
#include "lsp/BufferEdits.h"
#include "lsp/DocumentSymbols.h"
#include "lsp/FileUri.h"
#include "lsp/JsonMessage.h"
#include "lsp/JsonNesting.h"
#include "lsp/Protocol.h"
#include "vbtext/LineEnds.h"
#include "lsp/PropertyActions.h"
#include "lsp/PropertyDiagnostics.h"
#include "lsp/RequestJson.h"
#include "base/Utf8.h"

#include <algorithm>
#include <optional>

namespace tavrolin::lsp {

namespace {

using nlohmann::json;

constexpr const char* kAddPropertyCommand = "tavrolin.addProperty";
constexpr std::size_t kRememberedLimit = 20;
constexpr const char* kEncapsulateFieldsKind = "refactor.rewrite";
constexpr const char* kImplementKind = "refactor.rewrite";
constexpr const char* kEncapsulateRefactoring = "encapsulate";
constexpr const char* kEncapsulateInTypeRefactoring = "encapsulate-in-type";
// Deeper JSON is refused before it is parsed: taking it apart, copying or freeing it recurses.
constexpr std::size_t kMaxNesting = 256;

bool IsServedModule(const std::filesystem::path& path) {
    std::string extension = PathToUtf8(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* served : {".cls", ".frm", ".ctl", ".pag", ".dob", ".bas"})
        if (extension == served) return true;
    return false;
}

// A file line (from 1) clamped to the module's line numbers.
std::int32_t ClampedFileLine(std::int64_t fileLine) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(fileLine, 1, INT32_MAX));
}

// The caret's file line for a protocol line (from 0).
std::int32_t FileLineOf(std::int64_t line) { return ClampedFileLine(line < INT64_MAX ? line + 1 : line); }

// The error message of a failed Insert, as the dialog's report shows it, on one line.
std::string ReportOf(const VbError& error) {
    std::string text = ToUtf8(ErrorReportText(error));
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

bool Contains(const std::vector<std::string>& list, const char* value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool KindWanted(const std::optional<std::vector<std::string>>& only, const std::string& kind) {
    if (!only) return true;
    for (const std::string& prefix : *only) {
        if (kind == prefix || (kind.size() > prefix.size() && kind.compare(0, prefix.size(), prefix) == 0 &&
                               kind[prefix.size()] == '.'))
            return true;
    }
    return false;
}

}  // namespace

Server::Server(ServerOptions options, Sender send)
    : options_(std::move(options)), send_(std::move(send)), history_(options_.HistoryFile) {}

void Server::Send(const json& message) { send_(message.dump(-1, ' ', false, json::error_handler_t::replace)); }

void Server::Reply(const json& id, json result) { Send(ResponseMessage(id, std::move(result))); }

void Server::ReplyError(const json& id, int code, const std::string& message) {
    Send(ErrorResponseMessage(id, code, message));
}

void Server::Log(MessageType type, const std::string& message) {
    Send(NotificationMessage("window/logMessage", MessageParams{type, message}));
}

void Server::ShowMessage(MessageType type, const std::string& message) {
    Send(NotificationMessage("window/showMessage", MessageParams{type, message}));
}

void Server::Handle(std::string_view body) { Handle(std::string(body)); }

void Server::Handle(std::string&& body) {
    json message;
    if (NestsDeeperThan(body, kMaxNesting)) {
        ReplyError(nullptr, error_code::ParseError,
                   "Parse error: arrays and objects nest more than " + std::to_string(kMaxNesting) + " deep");
        return;
    }
    try {
        message = ParseMessage(body);
    } catch (const json::parse_error& error) {
        ReplyError(nullptr, error_code::ParseError, std::string("Parse error: ") + error.what());
        return;
    }
    IncomingMessage sorted = SortMessage(message);
    switch (sorted.kind) {
    case IncomingMessage::Kind::Request: HandleRequest(sorted.id, sorted.method, sorted.params); break;
    case IncomingMessage::Kind::Notification: HandleNotification(sorted.method, sorted.params); break;
    case IncomingMessage::Kind::Response: HandleResponse(sorted.id, message); break;
    case IncomingMessage::Kind::Invalid: ReplyError(sorted.id, error_code::InvalidRequest, sorted.refusal); break;
    }
}

void Server::HandleRequest(const json& id, const std::string& method, const json& params) {
    if (!initialized_ && method != "initialize") {
        ReplyError(id, error_code::ServerNotInitialized, "The server is not initialized");
        return;
    }
    if (shutdown_) {
        ReplyError(id, error_code::InvalidRequest, "The server is shutting down");
        return;
    }
    if (initialized_ && method == "initialize") {
        ReplyError(id, error_code::InvalidRequest, "Invalid Request: the server is already initialized");
        return;
    }
    try {
        if (method == "initialize") Reply(id, Initialize(params.get<InitializeParams>()));
        else if (method == "shutdown") {
            shutdown_ = true;
            Reply(id, nullptr);
        } else if (method == "textDocument/codeAction") Reply(id, CodeActions(params.get<CodeActionParams>()));
        else if (method == "codeAction/resolve") {
            const ResolveCodeActionParams resolve = ResolveParamsOf(params);
            Reply(id, ResolvedCodeAction(*resolve.action, ResolveCodeAction(resolve.data)));
        } else if (method == "textDocument/documentSymbol")
            Reply(id, Symbols(params.get<DocumentSymbolParams>()));
        else if (method == "workspace/executeCommand") ExecuteCommand(id, params.get<ExecuteCommandParams>());
        else ReplyError(id, error_code::MethodNotFound, "Method not found: " + method);
    } catch (const ProtocolError& error) {
        ReplyError(id, error.code, error.message);
    } catch (const json::exception& error) {
        ReplyError(id, error_code::InvalidParams, std::string("Invalid params: ") + error.what());
    } catch (const VbError& error) {
        ReplyError(id, error_code::RequestFailed, ReportOf(error));
    } catch (const std::exception& error) {
        ReplyError(id, error_code::InternalError, std::string("Internal error: ") + error.what());
    }
}

void Server::HandleNotification(const std::string& method, json& params) {
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!initialized_) return;
    try {
        if (method == "textDocument/didOpen") DidOpen(TakeDidOpenParams(params));
        else if (method == "textDocument/didChange") DidChange(TakeDidChangeParams(params));
        else if (method == "textDocument/didClose") DidClose(params.get<DidCloseTextDocumentParams>());
        // Everything else (initialized, didSave, $/cancelRequest, configuration) needs nothing.
    } catch (const std::exception& error) {
        Log(MessageType::Warning, "tavrolin: ignored " + method + ": " + error.what());
    }
}

void Server::HandleResponse(const json& id, const json& message) {
    const std::string key = id.dump();
    const auto pending = pendingCommands_.find(key);
    if (pending == pendingCommands_.end()) return;
    const json commandId = pending->second;
    pendingCommands_.erase(pending);
    EditApplied(commandId, ApplyResultOf(message));
}

void Server::EditApplied(const json& commandId, const ApplyWorkspaceEditResult& result) {
    if (result.applied) {
        Reply(commandId, nullptr);
        return;
    }
    std::string reason = "the editor did not apply the edit";
    if (result.failureReason) reason += ": " + *result.failureReason;
    else if (result.errorMessage) reason += ": " + *result.errorMessage;
    ReplyError(commandId, error_code::RequestFailed, reason);
}

InitializeResult Server::Initialize(const InitializeParams& params) {
    const bool utf8 = Contains(params.positionEncodings, "utf-8");
    const bool utf8Offsets = Contains(params.offsetEncoding, "utf-8");
    encoding_ = utf8 || utf8Offsets ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
    const std::string encodingName = encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16";
    resolveEdits_ = Contains(params.codeActionResolveProperties, "edit");
    documentChanges_ = params.documentChanges;

    roots_.clear();
    for (const std::string& uri : params.workspaceFolderUris)
        if (auto path = PathOfFileUri(uri)) roots_.push_back(*path);
    if (roots_.empty() && params.rootUri)
        if (auto path = PathOfFileUri(*params.rootUri)) roots_.push_back(*path);
    if (roots_.empty() && params.rootPath) roots_.emplace_back(*params.rootPath);
    initialized_ = true;

    InitializeResult result{encodingName, std::nullopt, {"refactor", "refactor.rewrite"}, {kAddPropertyCommand},
                            "tavrolin", options_.Version};
    if (utf8Offsets && !utf8) result.offsetEncoding = encodingName;
    return result;
}

void Server::DidOpen(DidOpenTextDocumentParams params) {
    TextDocumentItem& item = params.textDocument;
    const std::string uri = item.uri;
    OpenDocument document;
    // The text is moved out of the message, never copied.
    document.text = TextDocument(uri, item.version, std::move(item.text));
    if (auto path = PathOfFileUri(uri)) {
        document.path = *path;
        document.onDisk = true;
    } else {
        // Another scheme (untitled:, a remote file system): its name still gives the type.
        const std::size_t colon = uri.find(':');
        document.path = PathFromUtf8(colon == std::string::npos ? uri : uri.substr(colon + 1));
    }
    PublishDiagnostics(documents_[uri] = std::move(document));
}

void Server::DidClose(const DidCloseTextDocumentParams& params) {
    const auto found = documents_.find(params.textDocument.uri);
    if (found == documents_.end()) return;
    if (found->second.diagnosed)
        Send(NotificationMessage("textDocument/publishDiagnostics", PublishDiagnosticsParams{found->first, std::nullopt, {}}));
    documents_.erase(found);
}

void Server::PublishDiagnostics(OpenDocument& document) {
    vbhost::FileComponent* component = Parsed(document);
    PublishDiagnosticsParams published{document.text.Uri(), document.text.Version(), {}};
    if (component)
        published.diagnostics = lsp::PropertyDiagnostics(*component->Module(), document.text, encoding_,
                                                         TypeNamesOf(document, *component).objectTypes);
    if (published.diagnostics.empty() && !document.diagnosed) return;
    document.diagnosed = !published.diagnostics.empty();
    Send(NotificationMessage("textDocument/publishDiagnostics", published));
}

void Server::DidChange(DidChangeTextDocumentParams params) {
    OpenDocument* document = Find(params.uri);
    if (!document) return;
    const std::int64_t version = params.version.value_or(document->text.Version() + 1);
    ++document->revision;
    for (TextDocumentContentChangeEvent& change : params.contentChanges) {
        if (change.range) document->text.Replace(version, *change.range, change.text, encoding_);
        else document->text.SetText(version, std::move(change.text));
    }
    PublishDiagnostics(*document);
}

Server::OpenDocument* Server::Find(const std::string& uri) {
    const auto found = documents_.find(uri);
    return found == documents_.end() ? nullptr : &found->second;
}

vbhost::FileComponent* Server::Parsed(OpenDocument& document) {
    if (!IsServedModule(document.path)) return nullptr;
    if (document.parsedRevision != document.revision) {
        document.parsedRevision = document.revision;
        document.buffer = ModuleOfBuffer(document.text, document.path);
        document.lineEnds = LineEndsOf(document.buffer.Bytes);
        document.bufferLines.clear();
        document.component.reset();
        document.parseError.clear();
        try {
            document.component = OpenBufferModule(document.buffer);
        } catch (const VbError& error) {
            document.parseError = ToUtf8(error.Description());
        }
    }
    if (!document.component && document.loggedRevision != document.revision) {
        document.loggedRevision = document.revision;
        Log(MessageType::Warning, "tavrolin: no property actions for " + document.text.Uri() + ": " + document.parseError);
    }
    return document.component.get();
}

Server::TypeNames Server::TypeNamesOf(OpenDocument& document, vbhost::FileComponent& component) {
    TypeNames names{BuiltInObjectTypes(), {}};
    std::optional<std::filesystem::path> project;
    if (document.onDisk) project = projects_.ProjectOf(document.path, roots_);
    if (project) {
        const std::vector<std::u16string> classes = projects_.ClassesOf(*project);
        names.objectTypes.insert(names.objectTypes.end(), classes.begin(), classes.end());
    } else if (component.Type() == vbide::vbext_ct_ClassModule) {
        names.objectTypes.push_back(component.Name());  // a module on its own
    }
    auto known = std::make_shared<std::optional<std::vector<std::u16string>>>();
    names.userTypes = [this, known, project, &document, &component] {
        if (*known) return **known;
        UserTypeList types;
        try {
            for (const UserTypeDeclaration& declared : DeclaredUserTypes(*component.Module())) types.Add(declared.Name);
        } catch (const VbError&) {
        }
        if (project)
            for (const std::u16string& type : projects_.PublicTypesOf(*project, document.path)) types.Add(type);
        *known = types.Take();
        return **known;
    };
    return names;
}

PropertyRequest Server::EnteredRequest(OpenDocument& document, vbhost::FileComponent& component, const json& fields) {
    const TypeNames types = TypeNamesOf(document, component);
    HeadlessDialog inputs(types.objectTypes, types.userTypes);
    EnterDialogFields(fields, inputs);
    PropertyRequest request = inputs.CurrentRequest();
    if (const auto refusal = ValidateRequest(request)) throw ProtocolError{error_code::RequestFailed, ToUtf8(refusal->Message)};
    return request;
}

WorkspaceEdit Server::EditFor(OpenDocument& document, std::int32_t fileLine, const PropertyRequest& request) {
    // Each Insert goes into a second module over the text taken apart for this revision, so the
    // one kept for the revision stays as the buffer is.
    BufferInsert inserted = InsertIntoOpenedBuffer(
        document.component ? document.component->Copy() : OpenBufferModule(document.buffer), fileLine, request);
    if (inserted.Refused) throw ProtocolError{error_code::RequestFailed, ToUtf8(inserted.Refused->Message)};
    return EditTo(document, std::move(inserted.Bytes));
}

WorkspaceEdit Server::EditTo(OpenDocument& document, std::string bytes) {
    if (document.bufferLines.empty()) document.bufferLines = vbtext::SplitKeepingLineEnds(document.buffer.Bytes);
    return WorkspaceEdit{document.text.Uri(), document.text.Version(), documentChanges_,
                         TextEditsBetween(document.text, document.buffer.Bytes, document.bufferLines,
                                          InBufferLineEnds(std::move(bytes), document.lineEnds), encoding_)};
}

void Server::AddImplementActions(OpenDocument& document, vbhost::FileComponent& component,
                                 const CodeActionParams& params, const TypeNames& types,
                                 std::vector<CodeAction>& actions) {
    if (!KindWanted(params.only, kImplementKind) || !document.onDisk) return;
    vbhost::FileCodeModule& module = *component.Module();
    const std::int32_t line = module.CodeLineOfFileLine(FileLineOf(params.startLine));
    if (line < 1 || line > module.CountOfDeclarationLines()) return;
    std::u16string statement = module.Lines(line, 1);
    const std::vector<std::u16string> named = ImplementedInterfaces(module);
    std::size_t pos = vbtext::SkipBlanks(std::u16string_view(statement), 0);
    if (!vbtext::IsKeyword(vbtext::ReadWord(std::u16string_view(statement), pos), "implements")) return;
    const std::optional<std::filesystem::path> project = projects_.ProjectOf(document.path, roots_);
    if (!project) return;
    for (const std::u16string& name : named) {
        if (statement.find(name) == std::u16string::npos) continue;
        const std::string title = "Implement " + ToUtf8(name);
        try {
            const std::optional<std::filesystem::path> file = projects_.ClassFileOf(*project, name);
            if (!file) continue;
            const std::shared_ptr<vbhost::FileComponent> interfaceModule = vbhost::FileComponent::LoadModule(*file, name);
            const std::shared_ptr<vbhost::FileComponent> copy = component.Copy();
            const std::vector<std::u16string> problems =
                ImplementInterface(copy, *interfaceModule->Module(), name, types.objectTypes, types.userTypes);
            if (!problems.empty()) {
                Log(MessageType::Info, "tavrolin: " + title + " is not offered: " + ToUtf8(problems.front()));
                continue;
            }
            std::string bytes = copy->Module()->Serialize();
            if (bytes == document.buffer.Bytes) continue;  // nothing is missing
            actions.push_back(CodeAction{title, kImplementKind, std::nullopt, EditTo(document, std::move(bytes))});
        } catch (const VbError& error) {
            Log(MessageType::Warning, "tavrolin: " + title + " is not offered: " + ReportOf(error));
        }
    }
}

std::vector<FieldChoice> Server::FieldsOver(vbhost::FileComponent& component, const TypeNames& types,
                                            std::int32_t firstFileLine, std::int32_t lastFileLine, bool& selection) {
    std::vector<FieldChoice> fields = OfferedFields(*component.Module(), types.objectTypes, types.userTypes);
    const std::int32_t first = component.Module()->CodeLineOfFileLine(firstFileLine);
    const std::int32_t last = component.Module()->CodeLineOfFileLine(lastFileLine);
    // Over the declaration of a field; over several lines, the fields declared there.
    const auto declaredIn = [&](const FieldChoice& field) {
        const auto line = static_cast<std::int32_t>(field.Field.NameLine) + 1;
        return line >= first && line <= last;
    };
    if (std::none_of(fields.begin(), fields.end(), declaredIn)) return {};
    selection = last > first;
    if (selection) std::erase_if(fields, [&](const FieldChoice& field) { return !declaredIn(field); });
    return fields;
}

WorkspaceEdit Server::EncapsulateEdit(OpenDocument& document, vbhost::FileComponent& component, const TypeNames& types,
                                      const std::vector<FieldChoice>& fields, bool inType) {
    const std::shared_ptr<vbhost::FileComponent> copy = component.Copy();
    std::optional<StateType> state;
    if (inType) state = ProposedStateType(*copy);
    const std::vector<std::u16string> problems = EncapsulateFields(copy, fields, state, types.objectTypes, types.userTypes);
    if (!problems.empty()) throw ProtocolError{error_code::RequestFailed, ToUtf8(problems.front())};
    return EditTo(document, copy->Module()->Serialize());
}

void Server::AddEncapsulateActions(OpenDocument& document, vbhost::FileComponent& component,
                                   const CodeActionParams& params, const TypeNames& types,
                                   std::vector<CodeAction>& actions) {
    if (!KindWanted(params.only, kEncapsulateFieldsKind)) return;
    bool selection = false;
    const std::int32_t first = FileLineOf(params.startLine);
    const std::int32_t last = FileLineOf(params.endLine);
    const std::vector<FieldChoice> fields = FieldsOver(component, types, first, last, selection);
    if (fields.empty()) return;
    const std::string what = selection ? "Encapsulate selected fields" : "Encapsulate all fields";
    for (const bool inType : {false, true}) {
        const std::string title =
            inType ? what + " in a private Type " + ToUtf8(ProposedStateType(component).TypeName) : what;
        try {
            CodeAction action{title, kEncapsulateFieldsKind, std::nullopt, std::nullopt};
            if (resolveEdits_) {
                // The edit when it is picked; what would refuse it is not offered.
                std::optional<StateType> state;
                if (inType) state = ProposedStateType(component);
                const auto problems = EncapsulateProblems(component, fields, state, types.objectTypes, types.userTypes);
                if (!problems.empty()) throw ProtocolError{error_code::RequestFailed, ToUtf8(problems.front())};
                CodeActionData data{document.text.Uri(), document.text.Version(), first, nullptr, std::nullopt, first};
                data.refactoring = inType ? kEncapsulateInTypeRefactoring : kEncapsulateRefactoring;
                data.lastLine = last;
                action.data = std::move(data);
            } else {
                action.edit = EncapsulateEdit(document, component, types, fields, inType);
            }
            actions.push_back(std::move(action));
        } catch (const ProtocolError& refusal) {
            Log(MessageType::Info, "tavrolin: " + title + " is not offered: " + refusal.message);
        } catch (const VbError& error) {
            Log(MessageType::Warning, "tavrolin: " + title + " is not offered: " + ReportOf(error));
        }
    }
}

std::vector<CodeAction> Server::CodeActions(const CodeActionParams& params) {
    std::vector<CodeAction> actions;
    OpenDocument* document = Find(params.textDocument.uri);
    if (!document) return actions;
    vbhost::FileComponent* component = Parsed(*document);
    // Where Insert would not write (a standard module), nothing is offered.
    if (!component || !AcceptsInsert(component->Type())) return actions;

    const std::int32_t fileLine = FileLineOf(params.startLine);
    const TypeNames types = TypeNamesOf(*document, *component);
    std::vector<ActionCandidate> candidates =
        EncapsulateCandidates(*component->Module(), fileLine, types.objectTypes, types.userTypes);
    std::vector<ActionCandidate> remembered = RememberedCandidates(
        history_.Store(), history_.RecentNames(kRememberedLimit), fileLine, types.objectTypes, types.userTypes);
    if (history_.ReadFailure() && !historyFailureShown_) {
        historyFailureShown_ = true;
        ShowMessage(MessageType::Warning, "Tavrolin: no remembered properties are offered: the history file could not be read: " +
                                         ToUtf8(history_.ReadFailure()->Description()));
    }
    candidates.insert(candidates.end(), remembered.begin(), remembered.end());
    // What Insert would refuse here (a property the module has, a default member of a form) is
    // not offered.
    std::erase_if(candidates, [&](const ActionCandidate& c) { return InsertRefusal(*component, c.Request).has_value(); });

    for (const ActionCandidate& candidate : candidates) {
        if (!KindWanted(params.only, candidate.Kind)) continue;
        CodeAction action{ToUtf8(candidate.Title), candidate.Kind, std::nullopt, std::nullopt};
        if (resolveEdits_) {
            action.data = CodeActionData{document->text.Uri(), document->text.Version(), candidate.FileLine,
                                         RequestToJson(candidate.Request), std::nullopt, candidate.FileLine};
        } else {
            try {
                action.edit = EditFor(*document, candidate.FileLine, candidate.Request);
            } catch (const VbError& error) {
                Log(MessageType::Warning, "tavrolin: " + ToUtf8(candidate.Title) + " is not offered: " + ReportOf(error));
                continue;
            } catch (const ProtocolError& refusal) {
                Log(MessageType::Warning, "tavrolin: " + ToUtf8(candidate.Title) + " is not offered: " + refusal.message);
                continue;
            }
        }
        actions.push_back(std::move(action));
    }
    AddEncapsulateActions(*document, *component, params, types, actions);
    AddImplementActions(*document, *component, params, types, actions);
    return actions;
}

WorkspaceEdit Server::ResolveCodeAction(const CodeActionData& data) {
    OpenDocument* document = Find(data.uri);
    if (!document) throw ProtocolError{error_code::InvalidParams, "The document is no longer open"};
    if (data.version != document->text.Version())
        throw ProtocolError{error_code::ContentModified, "The document changed since the action was offered"};
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) throw ProtocolError{error_code::RequestFailed, "The module cannot be read: " + document->parseError};
    if (data.refactoring && *data.refactoring != kEncapsulateRefactoring &&
        *data.refactoring != kEncapsulateInTypeRefactoring)
        throw ProtocolError{error_code::InvalidParams, "Unknown refactoring: " + *data.refactoring};
    if (data.refactoring) {
        // Every field over the lines, again on the text of the same version.
        const TypeNames types = TypeNamesOf(*document, *component);
        bool selection = false;
        const std::vector<FieldChoice> fields = FieldsOver(*component, types, ClampedFileLine(data.fileLine),
                                                           ClampedFileLine(data.lastLine), selection);
        if (fields.empty()) throw ProtocolError{error_code::RequestFailed, "No field is declared there any more"};
        return EncapsulateEdit(*document, *component, types, fields, *data.refactoring == kEncapsulateInTypeRefactoring);
    }
    // The data comes back from the client: its request is taken as the dialog takes fields.
    const json& fields = data.request;
    PropertyRequest request = EnteredRequest(*document, *component, fields);
    request.MemberDeclared = MemberDeclaredIn(fields);
    return EditFor(*document, ClampedFileLine(data.fileLine), request);
}

std::vector<DocumentSymbol> Server::Symbols(const DocumentSymbolParams& params) {
    OpenDocument* document = Find(params.textDocument.uri);
    if (!document) return {};
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) return {};
    return DocumentSymbols(*component->Module(), document->text, encoding_);
}

void Server::ExecuteCommand(const json& id, const ExecuteCommandParams& params) {
    if (params.command != kAddPropertyCommand) {
        ReplyError(id, error_code::InvalidParams, "Unknown command: " + params.command);
        return;
    }
    const AddPropertyArguments arguments = AddPropertyArgumentsOf(params.arguments);
    OpenDocument* document = Find(arguments.uri);
    if (!document) {
        ReplyError(id, error_code::InvalidParams, "The document is not open: " + arguments.uri);
        return;
    }
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) {
        ReplyError(id, error_code::RequestFailed, "The module cannot be read: " + document->parseError);
        return;
    }
    const PropertyRequest request = EnteredRequest(*document, *component, *arguments.fields);
    ApplyWorkspaceEditParams apply{"Add property " + ToUtf8(request.Name),
                                   EditFor(*document, FileLineOf(arguments.line), request)};
    const std::string requestId = "tavrolin/applyEdit/" + std::to_string(nextRequest_++);
    pendingCommands_[json(requestId).dump()] = id;
    Send(RequestMessage(requestId, "workspace/applyEdit", apply));
}

}  // namespace tavrolin::lsp
