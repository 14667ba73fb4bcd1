// The language server's input: framed messages as bytes (headers and bodies of any shape), and
// sessions of well-formed requests over a module text — opens, full and incremental changes at
// any position in either encoding, code actions, resolves, symbols, the add-property command.
// Every answer is one framed JSON-RPC message, every request gets one answer, and a resolved
// action's edits turn the buffer into exactly what Insert writes, in the buffer's line ends.

#include "FuzzInput.h"

#include "base/AnsiCodePage.h"
#include "base/Utf8.h"
#include "lsp/BufferInsert.h"
#include "lsp/BufferLineEnds.h"
#include "lsp/MessageFraming.h"
#include "lsp/Server.h"

#include <fstream>
#include <set>

namespace {

using nlohmann::json;
using namespace tavrolin;
using namespace tavrolin::lsp;

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = fuzz::MakeScratchFolder("lsp");
    return folder;
}

json Message(const std::string& method, json params, const std::string& id = {}) {
    json message = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    if (!id.empty()) message["id"] = id;
    return message;
}

json PositionFrom(FuzzedDataProvider& input, std::int64_t lines) {
    return {{"line", input.ConsumeIntegralInRange<std::int64_t>(-1, lines + 1)},
            {"character", input.ConsumeIntegralInRange<std::int64_t>(-1, 120)}};
}

std::string Utf8From(FuzzedDataProvider& input, std::size_t max) {
    static constexpr std::u16string_view alphabet =
        u"Private m_Dim As Long, Sub End Property Get Let Set Function ( ) ' _ \r\n\t\"x=1\u00E9\u20AC\U0001F600:";
    std::u16string text = fuzz::TakeTextFrom(input, alphabet, max);
    return ToUtf8(text);
}

class Client {
public:
    Client(bool utf8, bool resolve)
        : encoding_(utf8 ? PositionEncoding::Utf8 : PositionEncoding::Utf16),
          server_({"fuzz", Folder() / "history.INI"}, [this](const std::string& body) { Receive(body); }) {
        json capabilities = {{"general", {{"positionEncodings", utf8 ? json{"utf-8", "utf-16"} : json{"utf-16"}}}}};
        if (resolve) capabilities["textDocument"] = {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}};
        Request("initialize", {{"capabilities", capabilities}});
        Notify("initialized", json::object());
    }

    // Ids are texts, so that answers to requests in raw bytes (numbers, mostly) stay apart.
    std::string Request(const std::string& method, json params) {
        const std::string id = "c" + std::to_string(next_++);
        pending_.insert(id);
        Send(Message(method, std::move(params), id));
        return id;
    }
    void Notify(const std::string& method, json params) { Send(Message(method, std::move(params))); }
    void Send(const json& message) { Feed(Frame(message.dump())); }

    // Bytes as they come down the pipe, in any pieces.
    void Feed(std::string_view bytes) {
        decoder_.Feed(bytes);
        while (auto body = decoder_.Next()) {
            server_.Handle(*body);
            AnswerEditRequests();
        }
    }

    const json& Reply(const std::string& id) const { return replies_.at(id); }
    bool Answered(const std::string& id) const { return replies_.count(id) > 0; }
    // Raw bytes that end inside a message swallow what follows: nothing more can be checked.
    bool InsideAMessage() const { return decoder_.Pending() > 0; }
    bool AllAnswered() const { return pending_.empty(); }
    bool FramingFailed() const { return !decoder_.Error().empty(); }
    PositionEncoding Encoding() const { return encoding_; }
    bool Exited() const { return server_.Exited(); }

private:
    void Receive(const std::string& body) {
        const json message = json::parse(body);  // throws, and so fails, on anything but JSON
        FUZZ_CHECK(message.is_object() && message.value("jsonrpc", "") == "2.0");
        if (message.contains("method")) {
            if (message["method"] == "workspace/applyEdit") editRequests_.push_back(message["id"]);
            return;
        }
        FUZZ_CHECK(message.contains("result") != message.contains("error"));
        if (!message["id"].is_string()) return;  // a ParseError, or a request in raw bytes
        const std::string id = message["id"];
        if (pending_.erase(id) == 1) replies_[id] = message;
    }

    void AnswerEditRequests() {
        while (!editRequests_.empty()) {
            const json id = editRequests_.back();
            editRequests_.pop_back();
            server_.Handle(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", {{"applied", next_ % 2 == 0}}}}.dump());
        }
    }

    PositionEncoding encoding_;
    Server server_;
    FrameDecoder decoder_;
    std::int64_t next_ = 1;
    std::set<std::string> pending_;
    std::map<std::string, json> replies_;
    std::vector<json> editRequests_;
};

// The request a code action's data carries, read as it is.
PropertyRequest RequestOfData(const json& data) {
    const auto text = [&](const char* key) { return FromUtf8(data.at(key).get<std::string>()); };
    PropertyRequest request;
    request.Name = text("name");
    request.Arguments = text("arguments");
    request.MemberVariable = text("memberVariable");
    request.InitValue = text("initValue");
    request.DataType = text("dataType");
    request.ObjectState = data.at("objectState").get<std::int16_t>();
    request.Kind = static_cast<PropertyKind>(data.at("kind").get<std::int32_t>());
    request.Scope = static_cast<Scope>(data.at("scope").get<std::int32_t>());
    request.Description = text("description");
    request.DefaultMember = data.at("defaultMember").get<bool>();
    request.UserDefinedType = data.value("userDefinedType", false);
    request.MemberDeclared = data.value("memberDeclared", false);
    return request;
}

std::string Applied(const TextDocument& document, const json& edits, PositionEncoding encoding) {
    TextDocument copy = document;
    std::vector<json> ordered(edits.begin(), edits.end());
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        const json& range = (*it)["range"];
        const auto at = [](const json& p) { return Position{p["line"], p["character"]}; };
        copy.Replace(copy.Version(), {at(range["start"]), at(range["end"])}, (*it)["newText"].get<std::string>(), encoding);
    }
    return copy.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool utf8 = input.ConsumeBool();
    const bool resolve = input.ConsumeBool();
    static const char* const extensions[] = {".cls", ".frm", ".ctl", ".pag", ".dob", ".bas", ".txt"};
    const std::string name = std::string("M") + extensions[input.ConsumeIntegralInRange<int>(0, 6)];
    const std::string uri = "file://" + (Folder() / name).string();
    Client client(utf8, resolve);

    // The module as the editor holds it, mirrored here as long as only well-formed changes reach it.
    TextDocument mirror(uri, 1, ToUtf8(DecodeAnsi(input.ConsumeRandomLengthString(3000))));
    bool mirrored = true;
    client.Notify("textDocument/didOpen",
                  {{"textDocument", {{"uri", uri}, {"languageId", "vb"}, {"version", 1}, {"text", mirror.Text()}}}});
    std::int64_t version = 1;
    fuzz::FailureContext() = [&] { std::fprintf(stderr, "buffer:\n%s\n", mirror.Text().c_str()); };

    while (input.remaining_bytes() > 0 && !client.Exited() && !client.FramingFailed() && !client.InsideAMessage()) {
        const auto lines = static_cast<std::int64_t>(mirror.LineCount());
        switch (input.ConsumeIntegralInRange<int>(0, 6)) {
        case 0: {  // raw bytes: headers and bodies of any shape
            mirrored = false;
            client.Feed(input.ConsumeRandomLengthString(300));
            break;
        }
        case 1: {  // an incremental or full change
            const std::string text = Utf8From(input, 40);
            json change = {{"text", text}};
            if (input.ConsumeBool()) {
                const json start = PositionFrom(input, lines), end = PositionFrom(input, lines);
                change["range"] = {{"start", start}, {"end", end}};
                mirror.Replace(++version, {{start["line"], start["character"]}, {end["line"], end["character"]}}, text,
                               client.Encoding());
            } else {
                mirror.SetText(++version, text);
            }
            client.Notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                                     {"contentChanges", json::array({change})}});
            break;
        }
        case 2:
        case 3: {  // code actions, each resolved and checked against Insert
            const json start = PositionFrom(input, lines);
            const std::string id = client.Request("textDocument/codeAction",
                                                   {{"textDocument", {{"uri", uri}}},
                                                    {"range", {{"start", start}, {"end", start}}},
                                                    {"context", {{"diagnostics", json::array()}}}});
            FUZZ_CHECK(client.Answered(id));
            const json& reply = client.Reply(id);
            if (!reply.contains("result")) break;
            for (const json& action : reply["result"]) {
                if (!action.contains("data")) continue;
                const std::string resolveId = client.Request("codeAction/resolve", action);
                FUZZ_CHECK(client.Answered(resolveId));
                const json& resolved = client.Reply(resolveId);
                if (!mirrored || !resolved.contains("result")) continue;
                const json& data = action["data"];
                // The refactorings (every field at once, an interface's members) are several
                // Inserts and more; the one-property actions are checked against one Insert.
                if (data.contains("refactoring")) continue;
                const BufferModule buffer = ModuleOfBuffer(mirror, Folder() / name);
                const BufferInsert expected =
                    InsertIntoBuffer(buffer, data["fileLine"], RequestOfData(data["request"]));
                FUZZ_CHECK(!expected.Refused);
                const std::string applied =
                    Applied(mirror, resolved["result"]["edit"]["changes"][uri], client.Encoding());
                FUZZ_CHECK(EncodeAnsi(FromUtf8(applied)) ==
                           InBufferLineEnds(expected.Bytes, LineEndsOf(buffer.Bytes)));
            }
            break;
        }
        case 4:
            client.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}});
            break;
        case 5: {
            json fields = {{"uri", uri}, {"line", input.ConsumeIntegralInRange<int>(-1, 40)},
                           {"name", Utf8From(input, 8)}, {"dataType", input.ConsumeBool() ? "Long" : "Collection"}};
            if (input.ConsumeBool()) fields["kind"] = input.ConsumeIntegralInRange<int>(-1, 4);
            if (input.ConsumeBool()) fields["defaultMember"] = true;
            client.Request("workspace/executeCommand", {{"command", "tavrolin.addProperty"}, {"arguments", {fields}}});
            break;
        }
        case 6:
            client.Request(input.ConsumeBool() ? "shutdown" : "no/such", nullptr);
            break;
        }
    }
    if (!client.FramingFailed() && !client.Exited() && !client.InsideAMessage()) FUZZ_CHECK(client.AllAnswered());
    return 0;
}
