#include "lsp/Server.h"

#include "core/DataTypeRule.h"
#include "core/UserTypes.h"
#include "core/ErrorReport.h"
#include "core/InsertRefusal.h"
#include "core/InsertTarget.h"
#include "core/Validation.h"
#include "base/VbError.h"
#include "dialog/HeadlessDialog.h"
#include "lsp/BufferEdits.h"
#include "lsp/DocumentSymbols.h"
#include "lsp/FileUri.h"
#include "lsp/JsonMessage.h"
#include "lsp/JsonNesting.h"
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

// JSON-RPC and protocol error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kContentModified = -32801;
constexpr int kRequestFailed = -32803;

// A request answered with an error of the protocol's own.
struct ProtocolError {
    int code;
    std::string message;
};

// window/logMessage and window/showMessage types.
constexpr int kLogWarning = 2;
constexpr int kMessageWarning = 2;

constexpr const char* kAddPropertyCommand = "tavrolin.addProperty";
constexpr std::size_t kRememberedLimit = 20;
// Deeper JSON is refused before it is parsed: taking it apart, copying or freeing it recurses.
constexpr std::size_t kMaxNesting = 256;

bool IsServedModule(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* served : {".cls", ".frm", ".ctl", ".pag", ".dob", ".bas"})
        if (extension == served) return true;
    return false;
}

// The caret's file line for a protocol line (from 0).
std::int32_t FileLineOf(const json& position) {
    const auto line = position.at("line").get<std::int64_t>();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(line + 1, 1, INT32_MAX));
}

// The caret's file line (from 1) that a code action's data carries.
std::int32_t FileLineOf(const json& data, const char* key) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(data.at(key).get<std::int64_t>(), 1, INT32_MAX));
}

// The error message of a failed Insert, as the dialog's report shows it, on one line.
std::string ReportOf(const VbError& error) {
    std::string text = ToUtf8(ErrorReportText(error));
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

bool Contains(const json& list, const char* value) {
    return list.is_array() && std::find(list.begin(), list.end(), value) != list.end();
}

bool KindWanted(const json& context, const std::string& kind) {
    if (!context.is_object() || !context.contains("only")) return true;
    for (const json& only : context.at("only")) {
        const std::string prefix = only.get<std::string>();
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

void Server::Reply(const json& id, json result) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::ReplyError(const json& id, int code, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Log(int type, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"method", "window/logMessage"}, {"params", {{"type", type}, {"message", message}}}});
}

void Server::ShowMessage(int type, const std::string& message) {
    Send({{"jsonrpc", "2.0"}, {"method", "window/showMessage"}, {"params", {{"type", type}, {"message", message}}}});
}

void Server::Handle(std::string_view body) { Handle(std::string(body)); }

void Server::Handle(std::string&& body) {
    json message;
    if (NestsDeeperThan(body, kMaxNesting)) {
        ReplyError(nullptr, kParseError,
                   "Parse error: arrays and objects nest more than " + std::to_string(kMaxNesting) + " deep");
        return;
    }
    try {
        message = ParseMessage(body);
    } catch (const json::parse_error& error) {
        ReplyError(nullptr, kParseError, std::string("Parse error: ") + error.what());
        return;
    }
    if (!message.is_object()) {
        ReplyError(nullptr, kInvalidRequest, "Invalid request: a message must be a JSON object");
        return;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    const bool validId = id != message.end() && (id->is_string() || id->is_number_integer());
    if (method == message.end()) {
        if (validId && (message.contains("result") || message.contains("error"))) HandleResponse(message);
        else ReplyError(validId ? *id : json(nullptr), kInvalidRequest, "Invalid request: no method");
        return;
    }
    if (!method->is_string() || (id != message.end() && !validId)) {
        ReplyError(validId ? *id : json(nullptr), kInvalidRequest, "Invalid request: malformed method or id");
        return;
    }
    json none = json::object();
    const auto params = message.find("params");
    json& given = params != message.end() ? *params : none;
    if (id != message.end()) HandleRequest(*id, method->get<std::string>(), given);
    else HandleNotification(method->get<std::string>(), given);
}

void Server::HandleRequest(const json& id, const std::string& method, const json& params) {
    if (!initialized_ && method != "initialize") {
        ReplyError(id, kServerNotInitialized, "The server is not initialized");
        return;
    }
    if (shutdown_) {
        ReplyError(id, kInvalidRequest, "The server is shutting down");
        return;
    }
    if (initialized_ && method == "initialize") {
        ReplyError(id, kInvalidRequest, "Invalid Request: the server is already initialized");
        return;
    }
    try {
        if (method == "initialize") Reply(id, Initialize(params));
        else if (method == "shutdown") {
            shutdown_ = true;
            Reply(id, nullptr);
        } else if (method == "textDocument/codeAction") Reply(id, CodeActions(params));
        else if (method == "codeAction/resolve") Reply(id, ResolveCodeAction(params));
        else if (method == "textDocument/documentSymbol") Reply(id, DocumentSymbol(params));
        else if (method == "workspace/executeCommand") ExecuteCommand(id, params);
        else ReplyError(id, kMethodNotFound, "Method not found: " + method);
    } catch (const ProtocolError& error) {
        ReplyError(id, error.code, error.message);
    } catch (const json::exception& error) {
        ReplyError(id, kInvalidParams, std::string("Invalid params: ") + error.what());
    } catch (const VbError& error) {
        ReplyError(id, kRequestFailed, ReportOf(error));
    } catch (const std::exception& error) {
        ReplyError(id, kInternalError, std::string("Internal error: ") + error.what());
    }
}

void Server::HandleNotification(const std::string& method, json& params) {
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!initialized_) return;
    try {
        if (method == "textDocument/didOpen") DidOpen(params);
        else if (method == "textDocument/didChange") DidChange(params);
        else if (method == "textDocument/didClose") DidClose(params);
        // Everything else (initialized, didSave, $/cancelRequest, configuration) needs nothing.
    } catch (const std::exception& error) {
        Log(kLogWarning, "tavrolin: ignored " + method + ": " + error.what());
    }
}

void Server::HandleResponse(const json& message) {
    const std::string key = message.at("id").dump();
    const auto pending = pendingCommands_.find(key);
    if (pending == pendingCommands_.end()) return;
    const json commandId = pending->second;
    pendingCommands_.erase(pending);
    const json* result = message.contains("result") ? &message.at("result") : nullptr;
    if (result && result->is_object() && result->value("applied", false)) {
        Reply(commandId, nullptr);
        return;
    }
    std::string reason = "the editor did not apply the edit";
    if (result && result->is_object() && result->contains("failureReason") && result->at("failureReason").is_string())
        reason += ": " + result->at("failureReason").get<std::string>();
    else if (message.contains("error") && message.at("error").is_object())
        reason += ": " + message.at("error").value("message", std::string());
    ReplyError(commandId, kRequestFailed, reason);
}

json Server::Initialize(const json& params) {
    const json capabilities = params.value("capabilities", json::object());
    const json general = capabilities.value("general", json::object());
    const bool utf8 = Contains(general.value("positionEncodings", json::array()), "utf-8");
    const bool utf8Offsets = Contains(capabilities.value("offsetEncoding", json::array()), "utf-8");
    encoding_ = utf8 || utf8Offsets ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
    const std::string encodingName = encoding_ == PositionEncoding::Utf8 ? "utf-8" : "utf-16";

    const json textDocument = capabilities.value("textDocument", json::object());
    const json codeAction = textDocument.value("codeAction", json::object());
    resolveEdits_ = Contains(codeAction.value("resolveSupport", json::object()).value("properties", json::array()), "edit");
    documentChanges_ = capabilities.value("workspace", json::object())
                           .value("workspaceEdit", json::object())
                           .value("documentChanges", false);

    roots_.clear();
    if (params.contains("workspaceFolders") && params.at("workspaceFolders").is_array())
        for (const json& folder : params.at("workspaceFolders"))
            if (auto path = PathOfFileUri(folder.value("uri", std::string()))) roots_.push_back(*path);
    if (roots_.empty() && params.contains("rootUri") && params.at("rootUri").is_string())
        if (auto path = PathOfFileUri(params.at("rootUri").get<std::string>())) roots_.push_back(*path);
    if (roots_.empty() && params.contains("rootPath") && params.at("rootPath").is_string())
        roots_.emplace_back(params.at("rootPath").get<std::string>());
    initialized_ = true;

    json result = {
        {"capabilities",
         {{"positionEncoding", encodingName},
          {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
          {"codeActionProvider", {{"codeActionKinds", {"refactor", "refactor.rewrite"}}, {"resolveProvider", true}}},
          {"documentSymbolProvider", true},
          {"executeCommandProvider", {{"commands", {kAddPropertyCommand}}}}}},
        {"serverInfo", {{"name", "tavrolin"}, {"version", options_.Version}}}};
    if (utf8Offsets && !utf8) result["offsetEncoding"] = encodingName;
    return result;
}

void Server::DidOpen(json& params) {
    json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    OpenDocument document;
    // The text is moved out of the message, never copied.
    document.text = TextDocument(uri, item.value("version", std::int64_t{0}), std::move(item.at("text").get_ref<std::string&>()));
    if (auto path = PathOfFileUri(uri)) {
        document.path = *path;
        document.onDisk = true;
    } else {
        // Another scheme (untitled:, a remote file system): its name still gives the type.
        const std::size_t colon = uri.find(':');
        document.path = std::filesystem::path(colon == std::string::npos ? uri : uri.substr(colon + 1));
    }
    PublishDiagnostics(documents_[uri] = std::move(document));
}

void Server::DidClose(const json& params) {
    const auto found = documents_.find(params.at("textDocument").at("uri").get<std::string>());
    if (found == documents_.end()) return;
    if (found->second.diagnosed)
        Send({{"jsonrpc", "2.0"},
              {"method", "textDocument/publishDiagnostics"},
              {"params", {{"uri", found->first}, {"diagnostics", json::array()}}}});
    documents_.erase(found);
}

void Server::PublishDiagnostics(OpenDocument& document) {
    vbhost::FileComponent* component = Parsed(document);
    json diagnostics = component ? lsp::PropertyDiagnostics(*component->Module(), document.text, encoding_,
                                                            TypeNamesOf(document, *component).objectTypes)
                                 : json::array();
    if (diagnostics.empty() && !document.diagnosed) return;
    document.diagnosed = !diagnostics.empty();
    Send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", document.text.Uri()}, {"version", document.text.Version()}, {"diagnostics", std::move(diagnostics)}}}});
}

void Server::DidChange(json& params) {
    OpenDocument* document = Find(params.at("textDocument"));
    if (!document) return;
    const std::int64_t version = params.at("textDocument").value("version", document->text.Version() + 1);
    ++document->revision;
    for (json& change : params.at("contentChanges")) {
        if (!change.contains("range")) {
            document->text.SetText(version, std::move(change.at("text").get_ref<std::string&>()));
            continue;
        }
        const json& range = change.at("range");
        const auto position = [](const json& p) {
            return Position{p.at("line").get<std::int64_t>(), p.at("character").get<std::int64_t>()};
        };
        document->text.Replace(version, Range{position(range.at("start")), position(range.at("end"))},
                               change.at("text").get<std::string>(), encoding_);
    }
    PublishDiagnostics(*document);
}

Server::OpenDocument* Server::Find(const json& textDocument) {
    const auto found = documents_.find(textDocument.at("uri").get<std::string>());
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
        Log(kLogWarning, "tavrolin: no property actions for " + document.text.Uri() + ": " + document.parseError);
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
    if (const auto refusal = ValidateRequest(request)) throw ProtocolError{kRequestFailed, ToUtf8(refusal->Message)};
    return request;
}

json Server::EditFor(OpenDocument& document, std::int32_t fileLine, const PropertyRequest& request) {
    // Each Insert goes into a second module over the text taken apart for this revision, so the
    // one kept for the revision stays as the buffer is.
    BufferInsert inserted = InsertIntoOpenedBuffer(
        document.component ? document.component->Copy() : OpenBufferModule(document.buffer), fileLine, request);
    if (inserted.Refused) throw ProtocolError{kRequestFailed, ToUtf8(inserted.Refused->Message)};
    if (document.bufferLines.empty()) document.bufferLines = vbtext::SplitKeepingLineEnds(document.buffer.Bytes);
    json edits = TextEditsBetween(document.text, document.buffer.Bytes, document.bufferLines,
                                  InBufferLineEnds(std::move(inserted.Bytes), document.lineEnds), encoding_);
    if (documentChanges_)
        return {{"documentChanges",
                 {{{"textDocument", {{"uri", document.text.Uri()}, {"version", document.text.Version()}}},
                   {"edits", std::move(edits)}}}}};
    return {{"changes", {{document.text.Uri(), std::move(edits)}}}};
}

json Server::CodeActions(const json& params) {
    json actions = json::array();
    OpenDocument* document = Find(params.at("textDocument"));
    if (!document) return actions;
    vbhost::FileComponent* component = Parsed(*document);
    // Where Insert would not write (a standard module), nothing is offered.
    if (!component || !AcceptsInsert(component->Type())) return actions;

    const std::int32_t fileLine = FileLineOf(params.at("range").at("start"));
    const TypeNames types = TypeNamesOf(*document, *component);
    std::vector<ActionCandidate> candidates =
        EncapsulateCandidates(*component->Module(), fileLine, types.objectTypes, types.userTypes);
    std::vector<ActionCandidate> remembered = RememberedCandidates(
        history_.Store(), history_.RecentNames(kRememberedLimit), fileLine, types.objectTypes, types.userTypes);
    if (history_.ReadFailure() && !historyFailureShown_) {
        historyFailureShown_ = true;
        ShowMessage(kMessageWarning, "Tavrolin: no remembered properties are offered: the history file could not be read: " +
                                         ToUtf8(history_.ReadFailure()->Description()));
    }
    candidates.insert(candidates.end(), remembered.begin(), remembered.end());
    // What Insert would refuse here (a property the module has, a default member of a form) is
    // not offered.
    std::erase_if(candidates, [&](const ActionCandidate& c) { return InsertRefusal(*component, c.Request).has_value(); });

    const json context = params.value("context", json::object());
    for (const ActionCandidate& candidate : candidates) {
        if (!KindWanted(context, candidate.Kind)) continue;
        json action = {{"title", ToUtf8(candidate.Title)}, {"kind", candidate.Kind}};
        if (resolveEdits_) {
            action["data"] = {{"uri", document->text.Uri()},
                              {"version", document->text.Version()},
                              {"fileLine", candidate.FileLine},
                              {"request", RequestToJson(candidate.Request)}};
        } else {
            try {
                action["edit"] = EditFor(*document, candidate.FileLine, candidate.Request);
            } catch (const VbError& error) {
                Log(kLogWarning, "tavrolin: " + ToUtf8(candidate.Title) + " is not offered: " + ReportOf(error));
                continue;
            } catch (const ProtocolError& refusal) {
                Log(kLogWarning, "tavrolin: " + ToUtf8(candidate.Title) + " is not offered: " + refusal.message);
                continue;
            }
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

json Server::ResolveCodeAction(const json& action) {
    const json& data = action.at("data");
    OpenDocument* document = Find(data);
    if (!document) throw ProtocolError{kInvalidParams, "The document is no longer open"};
    if (data.at("version").get<std::int64_t>() != document->text.Version())
        throw ProtocolError{kContentModified, "The document changed since the action was offered"};
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) throw ProtocolError{kRequestFailed, "The module cannot be read: " + document->parseError};
    // The data comes back from the client: its request is taken as the dialog takes fields.
    const json& fields = data.at("request");
    PropertyRequest request = EnteredRequest(*document, *component, fields);
    // The dialog has no input for it: an Encapsulate's member variable is the module's own.
    request.MemberDeclared = fields.is_object() && fields.value("memberDeclared", false);
    json resolved = action;
    resolved["edit"] = EditFor(*document, FileLineOf(data, "fileLine"), request);
    return resolved;
}

json Server::DocumentSymbol(const json& params) {
    OpenDocument* document = Find(params.at("textDocument"));
    if (!document) return json::array();
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) return json::array();
    return DocumentSymbols(*component->Module(), document->text, encoding_);
}

void Server::ExecuteCommand(const json& id, const json& params) {
    const std::string command = params.at("command").get<std::string>();
    if (command != kAddPropertyCommand) {
        ReplyError(id, kInvalidParams, "Unknown command: " + command);
        return;
    }
    const json& fields = params.at("arguments").at(0);
    OpenDocument* document = Find(fields);
    if (!document) {
        ReplyError(id, kInvalidParams, "The document is not open: " + fields.at("uri").get<std::string>());
        return;
    }
    vbhost::FileComponent* component = Parsed(*document);
    if (!component) {
        ReplyError(id, kRequestFailed, "The module cannot be read: " + document->parseError);
        return;
    }
    const std::int32_t fileLine = FileLineOf(fields.contains("position") ? fields.at("position") : fields);
    const PropertyRequest request = EnteredRequest(*document, *component, fields);
    const json edit = EditFor(*document, fileLine, request);
    const std::string requestId = "tavrolin/applyEdit/" + std::to_string(nextRequest_++);
    pendingCommands_[json(requestId).dump()] = id;
    Send({{"jsonrpc", "2.0"},
          {"id", requestId},
          {"method", "workspace/applyEdit"},
          {"params", {{"label", "Add property " + ToUtf8(request.Name)}, {"edit", edit}}}});
}

}  // namespace tavrolin::lsp
