#include "lsp/Protocol.h"

#include <algorithm>

namespace tavrolin::lsp {

using nlohmann::json;

namespace {

// The member `key` of an object, or nothing (for a client capability that may be left out).
const json* Member(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const json* Path(const json& object, std::initializer_list<const char*> keys) {
    const json* at = &object;
    for (const char* key : keys)
        if (!(at = Member(*at, key))) return nullptr;
    return at;
}

// The strings of an optional array; anything else in it is passed over.
std::vector<std::string> Strings(const json* list) {
    std::vector<std::string> strings;
    if (list && list->is_array())
        for (const json& item : *list)
            if (item.is_string()) strings.push_back(item.get<std::string>());
    return strings;
}

std::optional<std::string> OptionalString(const json* value) {
    if (value && value->is_string()) return value->get<std::string>();
    return std::nullopt;
}

// An optional integer member: absent or null gives nothing.
std::optional<std::int64_t> OptionalInteger(const json& object, const char* key) {
    const json* value = Member(object, key);
    if (!value || value->is_null()) return std::nullopt;
    return value->get<std::int64_t>();
}

}  // namespace

IncomingMessage SortMessage(json& message) {
    IncomingMessage sorted;
    if (!message.is_object()) {
        sorted.refusal = "Invalid request: a message must be a JSON object";
        return sorted;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    const bool validId = id != message.end() && (id->is_string() || id->is_number_integer());
    if (validId) sorted.id = *id;
    if (method == message.end()) {
        if (validId && (message.contains("result") || message.contains("error"))) sorted.kind = IncomingMessage::Kind::Response;
        else sorted.refusal = "Invalid request: no method";
        return sorted;
    }
    if (!method->is_string() || (id != message.end() && !validId)) {
        sorted.refusal = "Invalid request: malformed method or id";
        return sorted;
    }
    sorted.kind = id != message.end() ? IncomingMessage::Kind::Request : IncomingMessage::Kind::Notification;
    sorted.method = method->get<std::string>();
    const auto params = message.find("params");
    sorted.params = params != message.end() ? std::move(*params) : json::object();
    return sorted;
}

json ResponseMessage(const json& id, json result) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

json ErrorResponseMessage(const json& id, int code, const std::string& message) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json NotificationMessage(const char* method, json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json RequestMessage(const std::string& id, const char* method, json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

void to_json(json& j, const Position& position) {
    j = {{"line", position.line}, {"character", position.character}};
}

void from_json(const json& j, Position& position) {
    position = Position{j.at("line").get<std::int64_t>(), j.at("character").get<std::int64_t>()};
}

void to_json(json& j, const Range& range) { j = {{"start", range.start}, {"end", range.end}}; }

void from_json(const json& j, Range& range) {
    range = Range{j.at("start").get<Position>(), j.at("end").get<Position>()};
}

void from_json(const json& j, TextDocumentIdentifier& document) {
    document.uri = j.at("uri").get<std::string>();
}

void from_json(const json& j, InitializeParams& params) {
    if (!j.is_object()) throw json::type_error::create(302, "the params must be an object", &j);
    const json* capabilities = Member(j, "capabilities");
    const json none = json::object();
    const json& given = capabilities ? *capabilities : none;
    params.positionEncodings = Strings(Path(given, {"general", "positionEncodings"}));
    params.offsetEncoding = Strings(Member(given, "offsetEncoding"));
    params.codeActionResolveProperties = Strings(Path(given, {"textDocument", "codeAction", "resolveSupport", "properties"}));
    const json* documentChanges = Path(given, {"workspace", "workspaceEdit", "documentChanges"});
    params.documentChanges = documentChanges && documentChanges->is_boolean() && documentChanges->get<bool>();
    params.workspaceFolderUris.clear();
    if (const json* folders = Member(j, "workspaceFolders"); folders && folders->is_array())
        for (const json& folder : *folders)
            if (auto uri = OptionalString(Member(folder, "uri"))) params.workspaceFolderUris.push_back(*uri);
    params.rootUri = OptionalString(Member(j, "rootUri"));
    params.rootPath = OptionalString(Member(j, "rootPath"));
}

void to_json(json& j, const InitializeResult& result) {
    j = {{"capabilities",
             {{"positionEncoding", result.positionEncoding},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},  // incremental
              {"codeActionProvider", {{"codeActionKinds", result.codeActionKinds}, {"resolveProvider", true}}},
              {"documentSymbolProvider", true},
              {"executeCommandProvider", {{"commands", result.commands}}}}},
            {"serverInfo", {{"name", result.serverName}, {"version", result.serverVersion}}}};
    if (result.offsetEncoding) j["offsetEncoding"] = *result.offsetEncoding;
}

DidOpenTextDocumentParams TakeDidOpenParams(json& j) {
    json& item = j.at("textDocument");
    DidOpenTextDocumentParams params;
    params.textDocument.uri = item.at("uri").get<std::string>();
    params.textDocument.version = item.value("version", std::int64_t{0});
    params.textDocument.text = std::move(item.at("text").get_ref<std::string&>());
    return params;
}

DidChangeTextDocumentParams TakeDidChangeParams(json& j) {
    const json& document = j.at("textDocument");
    DidChangeTextDocumentParams params;
    params.uri = document.at("uri").get<std::string>();
    params.version = OptionalInteger(document, "version");
    for (json& change : j.at("contentChanges")) {
        TextDocumentContentChangeEvent event;
        if (change.contains("range")) event.range = change.at("range").get<Range>();
        event.text = std::move(change.at("text").get_ref<std::string&>());
        params.contentChanges.push_back(std::move(event));
    }
    return params;
}

void from_json(const json& j, DidCloseTextDocumentParams& params) {
    params.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
}

void from_json(const json& j, CodeActionParams& params) {
    params.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
    params.startLine = j.at("range").at("start").at("line").get<std::int64_t>();
    params.endLine = params.startLine;
    if (const json* end = Path(j, {"range", "end", "line"}); end && end->is_number_integer())
        params.endLine = std::max(params.startLine, end->get<std::int64_t>());
    params.only.reset();
    if (const json* only = Path(j, {"context", "only"})) {
        // One kind given on its own is taken as a list of one.
        if (only->is_string()) params.only = std::vector<std::string>{only->get<std::string>()};
        else if (only->is_null()) params.only = std::vector<std::string>{};
        else params.only = only->get<std::vector<std::string>>();
    }
}

void to_json(json& j, const TextEdit& edit) { j = {{"range", edit.range}, {"newText", edit.newText}}; }

void to_json(json& j, const WorkspaceEdit& edit) {
    if (edit.documentChanges)
        j = {{"documentChanges",
                 {{{"textDocument", {{"uri", edit.uri}, {"version", edit.version}}}, {"edits", edit.edits}}}}};
    else
        j = {{"changes", {{edit.uri, edit.edits}}}};
}

void to_json(json& j, const CodeActionData& data) {
    j = {{"uri", data.uri}, {"version", data.version}, {"fileLine", data.fileLine}, {"request", data.request}};
    if (data.refactoring) {
        j["refactoring"] = *data.refactoring;
        j["lastLine"] = data.lastLine;
    }
}

void from_json(const json& j, CodeActionData& data) {
    data.uri = j.at("uri").get<std::string>();
    data.version = j.at("version").get<std::int64_t>();
    data.fileLine = j.at("fileLine").get<std::int64_t>();
    data.request = j.at("request");
    data.refactoring.reset();
    if (const auto found = j.find("refactoring"); found != j.end() && found->is_string()) {
        data.refactoring = found->get<std::string>();
        data.lastLine = j.at("lastLine").get<std::int64_t>();
    }
}

void to_json(json& j, const CodeAction& action) {
    j = {{"title", action.title}, {"kind", action.kind}};
    if (action.data) j["data"] = *action.data;
    if (action.edit) j["edit"] = *action.edit;
}

ResolveCodeActionParams ResolveParamsOf(const json& action) {
    return ResolveCodeActionParams{action.at("data").get<CodeActionData>(), &action};
}

json ResolvedCodeAction(const json& action, const WorkspaceEdit& edit) {
    json resolved = action;
    resolved["edit"] = edit;
    return resolved;
}

void from_json(const json& j, DocumentSymbolParams& params) {
    params.textDocument = j.at("textDocument").get<TextDocumentIdentifier>();
}

void to_json(json& j, const DocumentSymbol& symbol) {
    j = {{"name", symbol.name},
            {"detail", symbol.detail},
            {"kind", static_cast<int>(symbol.kind)},
            {"range", symbol.range},
            {"selectionRange", symbol.selectionRange}};
    if (symbol.children) j["children"] = *symbol.children;
}

void to_json(json& j, const Diagnostic& diagnostic) {
    j = {{"range", diagnostic.range},
            {"severity", static_cast<int>(diagnostic.severity)},
            {"source", diagnostic.source},
            {"message", diagnostic.message}};
}

void to_json(json& j, const PublishDiagnosticsParams& params) {
    j = {{"uri", params.uri}, {"diagnostics", params.diagnostics}};
    if (params.version) j["version"] = *params.version;
}

void from_json(const json& j, ExecuteCommandParams& params) {
    params.command = j.at("command").get<std::string>();
    const json* arguments = Member(j, "arguments");
    params.arguments = arguments ? *arguments : json();
}

AddPropertyArguments AddPropertyArgumentsOf(const json& arguments) {
    const json& fields = arguments.at(0);
    AddPropertyArguments parsed;
    parsed.uri = fields.at("uri").get<std::string>();
    const json& caret = fields.contains("position") ? fields.at("position") : fields;
    parsed.line = caret.at("line").get<std::int64_t>();
    parsed.fields = &fields;
    return parsed;
}

void to_json(json& j, const ApplyWorkspaceEditParams& params) {
    j = {{"label", params.label}, {"edit", params.edit}};
}

ApplyWorkspaceEditResult ApplyResultOf(const json& response) {
    ApplyWorkspaceEditResult result;
    if (const json* given = Member(response, "result"); given && given->is_object()) {
        const json* applied = Member(*given, "applied");
        result.applied = applied && applied->is_boolean() && applied->get<bool>();
        result.failureReason = OptionalString(Member(*given, "failureReason"));
    }
    if (const json* error = Member(response, "error"); error && error->is_object())
        result.errorMessage = OptionalString(Member(*error, "message"));
    return result;
}

void to_json(json& j, const MessageParams& params) {
    j = {{"type", static_cast<int>(params.type)}, {"message", params.message}};
}

}  // namespace tavrolin::lsp
