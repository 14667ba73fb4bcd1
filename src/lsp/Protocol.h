#pragma once

// The messages of the language server protocol that the server takes and sends, as plain
// structs, with their JSON conversions (Protocol.cpp): the one place where a message's fields
// are named. Reading a message that lacks a field the protocol requires, or has one of the wrong
// type, throws nlohmann::json::exception, which the server answers as invalid params.

#include "lsp/TextDocument.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin::lsp {

// JSON-RPC and protocol error codes.
namespace error_code {
constexpr int ParseError = -32700;
constexpr int InvalidRequest = -32600;
constexpr int MethodNotFound = -32601;
constexpr int InvalidParams = -32602;
constexpr int InternalError = -32603;
constexpr int ServerNotInitialized = -32002;
constexpr int ContentModified = -32801;
constexpr int RequestFailed = -32803;
}  // namespace error_code

// A request answered with an error of the protocol's own.
struct ProtocolError {
    int code;
    std::string message;
};

// window/logMessage and window/showMessage types.
enum class MessageType { Error = 1, Warning = 2, Info = 3, Log = 4 };

// A message received, as JSON-RPC sorts it.
struct IncomingMessage {
    enum class Kind { Request, Notification, Response, Invalid };
    Kind kind = Kind::Invalid;
    nlohmann::json id;      // a request's or a response's; null when there is no valid one
    std::string method;     // a request's or a notification's
    nlohmann::json params;  // taken out of the message; an empty object when it has none
    std::string refusal;    // why an invalid message is refused
};
// Sorts `message`, taking a request's or a notification's params out of it; a response stays
// in it for ApplyResultOf.
IncomingMessage SortMessage(nlohmann::json& message);

// The JSON-RPC envelopes.
nlohmann::json ResponseMessage(const nlohmann::json& id, nlohmann::json result);
nlohmann::json ErrorResponseMessage(const nlohmann::json& id, int code, const std::string& message);
nlohmann::json NotificationMessage(const char* method, nlohmann::json params);
nlohmann::json RequestMessage(const std::string& id, const char* method, nlohmann::json params);

void to_json(nlohmann::json& json, const Position& position);
void from_json(const nlohmann::json& json, Position& position);
void to_json(nlohmann::json& json, const Range& range);
void from_json(const nlohmann::json& json, Range& range);

struct TextDocumentIdentifier {
    std::string uri;
};
void from_json(const nlohmann::json& json, TextDocumentIdentifier& document);

struct InitializeParams {
    std::vector<std::string> positionEncodings;  // capabilities.general.positionEncodings
    std::vector<std::string> offsetEncoding;     // capabilities.offsetEncoding (clangd's)
    std::vector<std::string> codeActionResolveProperties;  // textDocument.codeAction.resolveSupport
    bool documentChanges = false;                // workspace.workspaceEdit.documentChanges
    std::vector<std::string> workspaceFolderUris;
    std::optional<std::string> rootUri;
    std::optional<std::string> rootPath;
};
// Capabilities of a client that the server does not understand are taken as absent.
void from_json(const nlohmann::json& json, InitializeParams& params);

struct InitializeResult {
    std::string positionEncoding;
    std::optional<std::string> offsetEncoding;  // the answer to clangd's offsetEncoding
    std::vector<std::string> codeActionKinds;
    std::vector<std::string> commands;
    std::string serverName;
    std::string serverVersion;
};
void to_json(nlohmann::json& json, const InitializeResult& result);

struct TextDocumentItem {
    std::string uri;
    std::int64_t version = 0;
    std::string text;
};
struct DidOpenTextDocumentParams {
    TextDocumentItem textDocument;
};
// Takes the text out of `json`, never copying it.
DidOpenTextDocumentParams TakeDidOpenParams(nlohmann::json& json);

struct TextDocumentContentChangeEvent {
    std::optional<Range> range;  // none: the whole text
    std::string text;
};
struct DidChangeTextDocumentParams {
    std::string uri;
    std::optional<std::int64_t> version;
    std::vector<TextDocumentContentChangeEvent> contentChanges;
};
// Takes the texts out of `json`, never copying them.
DidChangeTextDocumentParams TakeDidChangeParams(nlohmann::json& json);

struct DidCloseTextDocumentParams {
    TextDocumentIdentifier textDocument;
};
void from_json(const nlohmann::json& json, DidCloseTextDocumentParams& params);

struct CodeActionParams {
    TextDocumentIdentifier textDocument;
    std::int64_t startLine = 0;  // range.start.line: where the caret stands
    std::int64_t endLine = 0;    // range.end.line
    std::optional<std::vector<std::string>> only;  // context.only
};
void from_json(const nlohmann::json& json, CodeActionParams& params);

struct TextEdit {
    Range range;
    std::string newText;
};
void to_json(nlohmann::json& json, const TextEdit& edit);

// The edits of one document, as `changes` or, when the client takes them, `documentChanges`.
struct WorkspaceEdit {
    std::string uri;
    std::int64_t version = 0;
    bool documentChanges = false;
    std::vector<TextEdit> edits;
};
void to_json(nlohmann::json& json, const WorkspaceEdit& edit);

// What a code action offered for resolving carries back: the document and its version, the
// caret's file line (from 1) and the dialog's fields (RequestJson.h).
struct CodeActionData {
    std::string uri;
    std::int64_t version = 0;
    std::int64_t fileLine = 1;
    nlohmann::json request;  // null for a refactoring
    // A refactoring of the module ("encapsulate", "encapsulate-in-type") over fileLine..lastLine,
    // instead of one request.
    std::optional<std::string> refactoring;
    std::int64_t lastLine = 1;
};
void to_json(nlohmann::json& json, const CodeActionData& data);
void from_json(const nlohmann::json& json, CodeActionData& data);

struct CodeAction {
    std::string title;
    std::string kind;
    std::optional<CodeActionData> data;
    std::optional<WorkspaceEdit> edit;
};
void to_json(nlohmann::json& json, const CodeAction& action);

// codeAction/resolve: the action as the client sent it, which is answered with its edit added.
struct ResolveCodeActionParams {
    CodeActionData data;
    const nlohmann::json* action = nullptr;
};
ResolveCodeActionParams ResolveParamsOf(const nlohmann::json& action);
nlohmann::json ResolvedCodeAction(const nlohmann::json& action, const WorkspaceEdit& edit);

struct DocumentSymbolParams {
    TextDocumentIdentifier textDocument;
};
void from_json(const nlohmann::json& json, DocumentSymbolParams& params);

// symbolKind values of the protocol.
enum class SymbolKind { Method = 6, Property = 7, Field = 8, Function = 12 };

struct DocumentSymbol {
    std::string name;
    std::string detail;
    SymbolKind kind = SymbolKind::Method;
    Range range;
    Range selectionRange;
    std::optional<std::vector<DocumentSymbol>> children;
};
void to_json(nlohmann::json& json, const DocumentSymbol& symbol);

enum class DiagnosticSeverity { Error = 1, Warning = 2, Information = 3, Hint = 4 };

struct Diagnostic {
    Range range;
    DiagnosticSeverity severity = DiagnosticSeverity::Error;
    std::string source;
    std::string message;
};
void to_json(nlohmann::json& json, const Diagnostic& diagnostic);

struct PublishDiagnosticsParams {
    std::string uri;
    std::optional<std::int64_t> version;
    std::vector<Diagnostic> diagnostics;
};
void to_json(nlohmann::json& json, const PublishDiagnosticsParams& params);

struct ExecuteCommandParams {
    std::string command;
    nlohmann::json arguments;  // read by the command
};
void from_json(const nlohmann::json& json, ExecuteCommandParams& params);

// The one argument of the add-property command: the document, the caret's line (its `line`, or
// its `position`'s, from 0) and the dialog's fields, which are the argument itself.
struct AddPropertyArguments {
    std::string uri;
    std::int64_t line = 0;
    const nlohmann::json* fields = nullptr;
};
AddPropertyArguments AddPropertyArgumentsOf(const nlohmann::json& arguments);

struct ApplyWorkspaceEditParams {
    std::string label;
    WorkspaceEdit edit;
};
void to_json(nlohmann::json& json, const ApplyWorkspaceEditParams& params);

// The client's answer to workspace/applyEdit: its result, or the error it sent instead.
struct ApplyWorkspaceEditResult {
    bool applied = false;
    std::optional<std::string> failureReason;
    std::optional<std::string> errorMessage;
};
ApplyWorkspaceEditResult ApplyResultOf(const nlohmann::json& response);

struct MessageParams {
    MessageType type = MessageType::Log;
    std::string message;
};
void to_json(nlohmann::json& json, const MessageParams& params);

}  // namespace tavrolin::lsp
