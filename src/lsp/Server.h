#pragma once

#include "dialog/HeadlessDialog.h"
#include "lsp/BufferInsert.h"
#include "lsp/BufferLineEnds.h"
#include "lsp/ProjectClasses.h"
#include "dialog/EncapsulateFields.h"
#include "lsp/Protocol.h"
#include "lsp/RememberedProperties.h"
#include "lsp/TextDocument.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::lsp {

struct ServerOptions {
    std::string Version;                 // reported in serverInfo
    std::filesystem::path HistoryFile;   // empty: nothing is remembered
};

// The language server's state and its answers, one JSON-RPC message at a time. Everything it
// sends goes through `send` as a message body; nothing here reads or writes a stream.
class Server {
public:
    using Sender = std::function<void(const std::string& body)>;

    Server(ServerOptions options, Sender send);

    void Handle(std::string_view body);
    // The same; the body is freed as soon as it is parsed.
    void Handle(std::string&& body);

    bool Exited() const { return exited_; }
    // 0 when shutdown came before exit, else 1, as the protocol asks.
    int ExitCode() const { return shutdown_ ? 0 : 1; }
    bool ShutdownRequested() const { return shutdown_; }

private:
    struct OpenDocument {
        TextDocument text;
        std::filesystem::path path;
        bool onDisk = false;  // a file: URI, so that its project can be looked for
        std::uint64_t revision = 0;  // counts the changes received
        // The buffer taken apart, for the revision it was taken from.
        std::uint64_t parsedRevision = UINT64_MAX;
        BufferModule buffer;
        BufferLineEnds lineEnds = BufferLineEnds::Mixed;  // the buffer's, which the edits keep
        std::vector<std::string_view> bufferLines;  // the buffer's lines, split when an edit first needs them
        std::shared_ptr<vbhost::FileComponent> component;
        std::string parseError;
        std::uint64_t loggedRevision = UINT64_MAX;
        bool diagnosed = false;  // the editor shows diagnostics of ours for it
    };

    // The protocol: each message's params read into their struct, handed to their handler, its
    // answer sent.
    void HandleRequest(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
    void HandleNotification(const std::string& method, nlohmann::json& params);
    void HandleResponse(const nlohmann::json& id, const nlohmann::json& message);

    // The handlers.
    InitializeResult Initialize(const InitializeParams& params);
    void DidOpen(DidOpenTextDocumentParams params);
    void DidChange(DidChangeTextDocumentParams params);
    void DidClose(const DidCloseTextDocumentParams& params);
    std::vector<CodeAction> CodeActions(const CodeActionParams& params);
    WorkspaceEdit ResolveCodeAction(const CodeActionData& data);
    std::vector<DocumentSymbol> Symbols(const DocumentSymbolParams& params);
    // Sends the edit to the client; the command is answered when the client has applied it.
    void ExecuteCommand(const nlohmann::json& id, const ExecuteCommandParams& params);
    void EditApplied(const nlohmann::json& commandId, const ApplyWorkspaceEditResult& result);
    // Sends the document's property diagnostics, or their end, when there are or were some.
    void PublishDiagnostics(OpenDocument& document);

    OpenDocument* Find(const std::string& uri);
    // The buffer taken apart, or nothing (after saying why in the log) when it cannot be.
    vbhost::FileComponent* Parsed(OpenDocument& document);
    // The names the data-type rule looks up for the module: the object types (the built-in ones
    // and the project's classes, or the module's own class without a project) and the
    // user-defined types it may name (the buffer's own and the public ones of the project's
    // other modules).
    struct TypeNames {
        std::vector<std::u16string> objectTypes;
        UserTypeSource userTypes;  // worked out when first asked for, then remembered
    };
    TypeNames TypeNamesOf(OpenDocument& document, vbhost::FileComponent& component);
    // The request that the fields give, entered into the dialog's inputs as an editor's fields
    // are; throws ProtocolError with the dialog's message when it refuses them.
    PropertyRequest EnteredRequest(OpenDocument& document, vbhost::FileComponent& component, const nlohmann::json& fields);
    WorkspaceEdit EditFor(OpenDocument& document, std::int32_t fileLine, const PropertyRequest& request);
    // The edit that gives the buffer the bytes `bytes`.
    WorkspaceEdit EditTo(OpenDocument& document, std::string bytes);
    // "Encapsulate all fields" (over the declarations between the two file lines when they hold
    // several: "Encapsulate selected fields"), and the same with the state in a private Type.
    // "Implement IShape" on a class's Implements line, when the project holds the interface and the
    // class lacks some of its members.
    void AddImplementActions(OpenDocument& document, vbhost::FileComponent& component, const CodeActionParams& params,
                             const TypeNames& types, std::vector<CodeAction>& actions);
    // The fields an Encapsulate action over those file lines takes: all when one line holds a
    // field's declaration (`selection` false), those declared there over several; none otherwise.
    std::vector<FieldChoice> FieldsOver(vbhost::FileComponent& component, const TypeNames& types,
                                        std::int32_t firstFileLine, std::int32_t lastFileLine, bool& selection);
    // Their edit; throws ProtocolError with the first reason when one cannot be wrapped.
    WorkspaceEdit EncapsulateEdit(OpenDocument& document, vbhost::FileComponent& component, const TypeNames& types,
                                  const std::vector<FieldChoice>& fields, bool inType);
    void AddEncapsulateActions(OpenDocument& document, vbhost::FileComponent& component, const CodeActionParams& params,
                               const TypeNames& types, std::vector<CodeAction>& actions);

    void Send(const nlohmann::json& message);
    void Reply(const nlohmann::json& id, nlohmann::json result);
    void ReplyError(const nlohmann::json& id, int code, const std::string& message);
    void Log(MessageType type, const std::string& message);
    void ShowMessage(MessageType type, const std::string& message);

    ServerOptions options_;
    Sender send_;
    bool initialized_ = false;
    bool shutdown_ = false;
    bool exited_ = false;
    PositionEncoding encoding_ = PositionEncoding::Utf16;
    bool resolveEdits_ = false;
    bool documentChanges_ = false;
    std::vector<std::filesystem::path> roots_;
    std::map<std::string, OpenDocument> documents_;
    ProjectClasses projects_;
    RememberedProperties history_;
    bool historyFailureShown_ = false;  // the user is told once per session
    std::int64_t nextRequest_ = 1;
    std::map<std::string, nlohmann::json> pendingCommands_;  // our applyEdit id -> command's id
};

}  // namespace tavrolin::lsp
