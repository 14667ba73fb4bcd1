#include "core/Delivery.h"
#include "history/HistoryRecord.h"
#include "vbtext/LineEnds.h"
#include "lsp/Server.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"
#include "../testing/ScopedEnvFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace tavrolin::lsp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kClass =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"CShelf\"\r\n"
    "Option Explicit\r\n"
    "' Gr\xF6\xDF" "e\r\n"                                  // protocol line 6: Windows-1252 text
    "Private m_Count As Long, m_Items As Collection\r\n"     // 7
    "Private m_Label$\r\n"                                   // 8
    "Private m_Total As Double\r\n"                          // 9
    "\r\n"
    "Public Property Get Total() As Double\r\n"              // 11
    "Attribute Total.VB_Description = \"Sum\"\r\n"           // 12 (hidden)
    "    Total = m_Total\r\n"                                // 13
    "End Property\r\n"
    "\r\n"
    "Public Sub Clear()\r\n"                                 // 16
    "    m_Count = 0\r\n"
    "End Sub\r\n";

// A server in a folder of its own, and what it sent.
// file:///folder/file, also for C:\folder\file.
std::string FileUriOf(const fs::path& path) {
    const std::u8string generic = path.generic_u8string();
    const std::string text(generic.begin(), generic.end());
    return (text.starts_with('/') ? "file://" : "file:///") + text;
}

class Session {
public:
    Session() : folder_("TAVROLIN_HISTORY", "history.INI"), server_({"test", folder_.Path()}, [this](const std::string& b) {
        sent.push_back(json::parse(b));
    }) {}

    json Request(const std::string& method, json params) {
        const int id = next_++;
        Handle({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
        for (const json& message : sent)
            if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
        return nullptr;
    }
    void Notify(const std::string& method, json params) {
        Handle({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    void Handle(const json& message) { server_.Handle(message.dump()); }
    void HandleRaw(std::string_view body) { server_.Handle(body); }

    void Initialize(json capabilities = json::object()) {
        Request("initialize", {{"rootUri", FileUriOf(Root())}, {"capabilities", std::move(capabilities)}});
        Notify("initialized", json::object());
    }
    std::string Open(const std::string& name, const std::string& bytes) {
        const fs::path path = Root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        const std::string uri = FileUriOf(path);
        Notify("textDocument/didOpen",
               {{"textDocument", {{"uri", uri}, {"languageId", "vb"}, {"version", 1}, {"text", ToUtf8(DecodeAnsi(bytes))}}}});
        return uri;
    }
    json Actions(const std::string& uri, int line) {
        return Request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                                   {"range", {{"start", {{"line", line}, {"character", 0}}},
                                                              {"end", {{"line", line}, {"character", 0}}}}},
                                                   {"context", {{"diagnostics", json::array()}}}})["result"];
    }

    const fs::path& Root() const { return folder_.Root(); }
    Server& server() { return server_; }
    std::vector<json> sent;

private:
    testing::ScopedEnvFolder folder_;
    Server server_;
    int next_ = 1;
};

// The document's text after the edits, in the module files' code page.
std::string Applied(const std::string& bytes, const json& edits) {
    TextDocument document("u", 1, ToUtf8(DecodeAnsi(bytes)));
    std::vector<json> ordered(edits.begin(), edits.end());
    std::reverse(ordered.begin(), ordered.end());  // later edits first, so earlier positions hold
    for (const json& edit : ordered) {
        const auto at = [](const json& p) { return Position{p["line"], p["character"]}; };
        document.Replace(2, {at(edit["range"]["start"]), at(edit["range"]["end"])}, edit["newText"].get<std::string>(),
                         PositionEncoding::Utf16);
    }
    return EncodeAnsi(FromUtf8(document.Text()));
}

// What Insert writes into the module file with the caret on `fileLine`.
std::string InsertedByHost(const fs::path& file, std::int32_t fileLine, const PropertyRequest& request) {
    vbhost::Host host;
    host.Open(file);
    host.PutCaretOnFileLine(fileLine);
    EXPECT_FALSE(InsertProperty(host.SelectedComponent(), request));
    return host.SelectedComponent()->Module()->Serialize();
}

const json* Titled(const json& actions, const std::string& title) {
    for (const json& action : actions)
        if (action["title"] == title) return &action;
    return nullptr;
}

TEST(Server, EncapsulateOffersEachUnwrappedVariableAndGivesWhatInsertWrites) {
    Session session;
    session.Initialize();
    const std::string uri = session.Open("CShelf.cls", kClass);
    const json actions = session.Actions(uri, 7);
    ASSERT_EQ(actions.size(), 4u) << actions.dump();
    EXPECT_EQ(actions[0]["title"], "Encapsulate m_Count as property Count");
    EXPECT_EQ(actions[1]["title"], "Encapsulate m_Items as property Items");
    // Every field at once, as the command line's --encapsulate [--wrap-in-type] writes it.
    EXPECT_EQ(actions[2]["title"], "Encapsulate all fields");
    EXPECT_EQ(actions[3]["title"], "Encapsulate all fields in a private Type TCShelf");
    EXPECT_NE(actions[3].dump().find("Private Type TCShelf\\r\\n    Count As Long"), std::string::npos);
    EXPECT_NE(actions[3].dump().find("this.Count = 0"), std::string::npos);

    PropertyRequest count;
    count.Name = u"Count";
    count.MemberVariable = u"m_Count";
    count.DataType = u"Long";
    PropertyRequest items;
    items.Name = u"Items";
    items.MemberVariable = u"m_Items";
    items.DataType = u"Collection";
    items.ObjectState = 1;
    items.Kind = PropertyKind::ReadOnly;
    PropertyRequest label;
    label.Name = u"Label";
    label.MemberVariable = u"m_Label";
    label.DataType = u"String";
    for (PropertyRequest* request : {&count, &items, &label}) request->MemberDeclared = true;
    const fs::path file = session.Root() / "CShelf.cls";
    const struct {
        int line;
        std::string title;
        PropertyRequest request;
    } cases[] = {{7, "Encapsulate m_Count as property Count", count},
                 {7, "Encapsulate m_Items as property Items", items},
                 {8, "Encapsulate m_Label as property Label", label}};
    for (const auto& c : cases) {
        const json offered = session.Actions(uri, c.line);
        const json* action = Titled(offered, c.title);
        ASSERT_NE(action, nullptr) << c.title;
        const json& edits = (*action)["edit"]["changes"][uri];
        EXPECT_EQ(edits.size(), 1u) << edits.dump();  // all of it goes after the declarations
        EXPECT_EQ(Applied(kClass, edits), InsertedByHost(file, c.line + 1, c.request)) << c.title;
    }
    // Already a property, a hidden attribute line, a procedure's line: nothing to encapsulate.
    for (int line : {9, 12, 17}) EXPECT_TRUE(session.Actions(uri, line).empty()) << line;
}

// Over a project whose modules declare user-defined types: what each Encapsulate writes is code
// VB compiles. A type is taken by reference by a procedure that is not public, an object
// variable keeps its own initialisation (or none), and a variable whose property name is a
// reserved word offers nothing.
TEST(Server, EncapsulateWritesOnlyWhatVbCompiles) {
    Session session;
    for (const auto& entry : fs::directory_iterator(fs::path(TAVROLIN_TEST_DATA) / "types"))
        fs::copy_file(entry.path(), session.Root() / entry.path().filename());
    session.Initialize();
    std::ifstream in(session.Root() / "CShape.cls", std::ios::binary);
    const std::string shape((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string uri = session.Open("CShape.cls", shape);
    const struct {
        int line;
        std::string title;
        std::string written;  // in the edit
    } cases[] = {
        // A public procedure of a private class takes no user-defined type: Friend, or Private
        // for the class's own private type.
        {16, "Encapsulate m_Pos as property Pos", "\r\nFriend Property Let Pos(newValue As TPoint)\r\n"},
        {17, "Encapsulate m_Box as property Box", "\r\nPrivate Property Let Box(newValue As TBox)\r\n"},
        {17, "Encapsulate m_Span as property Span", "\r\nFriend Property Let Span(newValue As TRange)\r\n"},
        {18, "Encapsulate m_Text as property Text", "Property Get Text() As TextBox\r\n\tSet Text = m_Text\r\n"},
        {19, "Encapsulate m_Items as property Items", "\tSet Items = m_Items\r\n"},
    };
    for (const auto& c : cases) {
        const json offered = session.Actions(uri, c.line);
        const json* action = Titled(offered, c.title);
        ASSERT_NE(action, nullptr) << c.title << offered.dump();
        const std::string applied = Applied(shape, (*action)["edit"]["changes"][uri]);
        EXPECT_NE(applied.find(c.written), std::string::npos) << applied;
        EXPECT_EQ(applied.find("ByVal newValue"), std::string::npos) << applied;
        EXPECT_EQ(applied.find("Property Set"), std::string::npos) << applied;
        // Class_Initialize is the module's own, and nothing is added to it or beside it.
        EXPECT_EQ(applied.find("New TextBox"), std::string::npos) << applied;
        EXPECT_EQ(applied.find("New Collection"), applied.rfind("New Collection")) << applied;
        EXPECT_EQ(applied.find("Class_Initialize"), applied.rfind("Class_Initialize")) << applied;
    }
    EXPECT_TRUE(session.Actions(uri, 20).empty()) << "m_Type";

    // Offered lazily, the action resolves to the same edit.
    std::map<int, std::string> eager;
    for (const int line : {16, 19}) {
        const json offered = session.Actions(uri, line);
        ASSERT_EQ(offered.size(), 1u) << offered.dump();
        eager[line] = Applied(shape, offered[0]["edit"]["changes"][uri]);
    }
    Session lazy;
    for (const auto& entry : fs::directory_iterator(fs::path(TAVROLIN_TEST_DATA) / "types"))
        fs::copy_file(entry.path(), lazy.Root() / entry.path().filename());
    lazy.Initialize({{"textDocument", {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}}}});
    const std::string lazyUri = lazy.Open("CShape.cls", shape);
    for (const auto& [line, text] : eager) {
        const json offered = lazy.Actions(lazyUri, line);
        ASSERT_EQ(offered.size(), 1u) << offered.dump();
        const json resolved = lazy.Request("codeAction/resolve", offered[0])["result"];
        EXPECT_EQ(Applied(shape, resolved["edit"]["changes"][lazyUri]), text) << line;
    }
}

TEST(Server, RememberedPropertiesAreOfferedMostRecentFirstAndResolvedLazily) {
    Session session;
    PropertyRequest shelf;
    shelf.Name = u"Shelf";
    shelf.MemberVariable = u"m_Shelf";
    shelf.DataType = u"Integer";
    shelf.InitValue = u"1";
    shelf.Description = u"Where it stands";
    PropertyRequest total = shelf;  // the module has it already: not offered
    total.Name = u"Total";
    PropertyRequest owner = shelf;
    owner.Name = u"Owner";
    owner.MemberVariable = u"";
    owner.DataType = u"CShelf";
    owner.ObjectState = 1;
    std::ofstream(session.Root() / "history.INI", std::ios::binary)
        << EncodeAnsi(BuildHistoryRecord(shelf) + u"\r\n" + BuildHistoryRecord(total) + u"\r\n" +
                      BuildHistoryRecord(owner) + u"\r\n");
    session.Initialize({{"textDocument", {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}}}});
    const std::string uri = session.Open("CShelf.cls", kClass);

    const json actions = session.Actions(uri, 16);  // Clear's heading
    ASSERT_EQ(actions.size(), 2u) << actions.dump();
    EXPECT_EQ(actions[0]["title"], "Add remembered property Owner");
    EXPECT_EQ(actions[1]["title"], "Add remembered property Shelf");
    EXPECT_FALSE(actions[1].contains("edit"));

    const json resolved = session.Request("codeAction/resolve", actions[1])["result"];
    shelf.ObjectState = 0;
    EXPECT_EQ(Applied(kClass, resolved["edit"]["changes"][uri]), InsertedByHost(session.Root() / "CShelf.cls", 17, shelf));

    // Once the buffer changes, the offered edit is out of date.
    json change = {{"range", {{"start", {{"line", 5}, {"character", 0}}}, {"end", {{"line", 5}, {"character", 0}}}}},
                   {"text", "' note\r\n"}};
    session.Notify("textDocument/didChange",
                   {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", json::array({change})}});
    EXPECT_EQ(session.Request("codeAction/resolve", actions[1])["error"]["code"], -32801);
}

TEST(Server, AddPropertyCommandAppliesTheEditOrAnswersTheDialogsMessage) {
    Session session;
    session.Initialize();
    const std::string uri = session.Open("CShelf.cls", kClass);
    session.Request("workspace/executeCommand",
                    {{"command", "tavrolin.addProperty"},
                     {"arguments", {{{"uri", uri}, {"line", 16}, {"name", "Width"}, {"dataType", "Single"},
                                     {"kind", "read-only"}, {"description", "Across\nthe front"}}}}});
    const json applyEdit = session.sent.back();
    ASSERT_EQ(applyEdit["method"], "workspace/applyEdit");
    PropertyRequest width;
    width.Name = u"Width";
    width.MemberVariable = u"m_Width";
    width.DataType = u"Single";
    width.Kind = PropertyKind::ReadOnly;
    width.Description = u"Across\r\nthe front";
    EXPECT_EQ(Applied(kClass, applyEdit["params"]["edit"]["changes"][uri]),
              InsertedByHost(session.Root() / "CShelf.cls", 17, width));
    const std::size_t before = session.sent.size();
    session.Handle({{"jsonrpc", "2.0"}, {"id", applyEdit["id"]}, {"result", {{"applied", true}}}});
    ASSERT_EQ(session.sent.size(), before + 1);
    EXPECT_TRUE(session.sent.back()["result"].is_null());

    const struct {
        json fields;
        std::string message;
    } refused[] = {{{{"name", "1st"}}, "Insert a valid property name"},
                   {{{"name", "Ok"}, {"memberVariable", "a b"}}, "Insert a valid variable name"},
                   {{{"name", "Ok"}, {"dataType", ""}}, "Insert a valid data type"},
                   {{{"name", "Ok"}, {"kind", 7}}, "340"},
                   {{{"name", "Ok"}, {"arguments", "ByVal i As Long)\r\nEnd Property\r\nSub Evil("}},
                    "Insert the arguments on one line"},
                   {{{"name", "Ok"}, {"initValue", "0\nKill \"x\""}}, "Insert the initial value on one line"}};
    for (const auto& c : refused) {
        json fields = c.fields;
        fields["uri"] = uri;
        fields["line"] = 0;
        const std::size_t count = session.sent.size();
        const json reply =
            session.Request("workspace/executeCommand", {{"command", "tavrolin.addProperty"}, {"arguments", {fields}}});
        EXPECT_NE(reply["error"]["message"].get<std::string>().find(c.message), std::string::npos) << reply.dump();
        EXPECT_EQ(session.sent.size(), count + 1);  // no applyEdit
    }
}

// The client's answer to applyEdit, in whatever shape it comes, ends the command; the server goes on.
TEST(Server, AnApplyEditAnswerOfAnyShapeEndsTheCommand) {
    Session session;
    session.Initialize();
    const std::string uri = session.Open("CShelf.cls", kClass);
    const json answers[] = {{{"result", {{"applied", "yes"}}}},
                            {{"result", {{"applied", false}, {"failureReason", 3}}}},
                            {{"error", {{"code", 1}, {"message", 2}}}},
                            {{"result", 1}}};
    for (const json& answer : answers) {
        session.Request("workspace/executeCommand",
                        {{"command", "tavrolin.addProperty"}, {"arguments", {{{"uri", uri}, {"line", 16}, {"name", "Width"}}}}});
        json response = answer;
        response["jsonrpc"] = "2.0";
        response["id"] = session.sent.back()["id"];
        session.Handle(response);
        EXPECT_EQ(session.sent.back()["error"]["code"], -32803) << answer.dump();
        EXPECT_EQ(session.sent.back()["error"]["message"], "the editor did not apply the edit") << answer.dump();
    }
    EXPECT_TRUE(session.Request("shutdown", nullptr)["result"].is_null());
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// An editor that keeps a CR LF file with LF in its buffer converts on save: the edits come in the
// buffer's own line ends, so that the saved file is what Insert writes into the file. A buffer
// with both (or CR LF) gets the module's CR LF.
TEST(Server, EditsComeInTheBuffersOwnLineEnds) {
    const std::string lf = Replaced(kClass, "\r\n", "\n");
    std::string mixed = kClass;
    mixed.replace(mixed.find("Private m_Label$\r\n"), 18, "Private m_Label$\n");
    PropertyRequest count;
    count.Name = u"Count";
    count.MemberVariable = u"m_Count";
    count.DataType = u"Long";
    PropertyRequest width;
    width.Name = u"Width";
    width.MemberVariable = u"m_Width";
    width.DataType = u"Single";
    width.Description = u"Across\r\nthe front";
    const struct {
        const char* form;
        std::string buffer;
        std::string file;   // what the editor reads and writes on disk
        bool keepsLf;       // the buffer holds LF where the file holds CR LF
    } forms[] = {{"LF", lf, kClass, true}, {"CR LF", kClass, kClass, false}, {"mixed", mixed, mixed, false}};
    for (const auto& f : forms) {
        Session session;
        session.Initialize();
        const std::string uri = session.Open("CShelf.cls", f.buffer);
        const fs::path file = session.Root() / "CShelf.cls";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << f.file;
        const auto saved = [&](const json& edits) {
            const std::string applied = Applied(f.buffer, edits);
            if (f.keepsLf) {
                EXPECT_EQ(applied.find('\r'), std::string::npos) << f.form;
            }
            return f.keepsLf ? Replaced(applied, "\n", "\r\n") : applied;
        };
        const json offered = session.Actions(uri, 7);
        const json* action = Titled(offered, "Encapsulate m_Count as property Count");
        ASSERT_NE(action, nullptr) << f.form << offered.dump();
        EXPECT_EQ(saved((*action)["edit"]["changes"][uri]), InsertedByHost(file, 8, count)) << f.form;
        session.Request("workspace/executeCommand",
                        {{"command", "tavrolin.addProperty"},
                         {"arguments", {{{"uri", uri}, {"line", 16}, {"name", "Width"}, {"dataType", "Single"},
                                         {"description", "Across\nthe front"}}}}});
        ASSERT_EQ(session.sent.back()["method"], "workspace/applyEdit") << f.form;
        EXPECT_EQ(saved(session.sent.back()["params"]["edit"]["changes"][uri]), InsertedByHost(file, 17, width)) << f.form;
    }
}

TEST(Server, AHistoryThatCannotBeReadIsShownOncePerSession) {
    Session session;
    fs::create_directory(session.Root() / "history.INI");  // there, but no file to read
    session.Initialize();
    const std::string uri = session.Open("CShelf.cls", kClass);
    for (int line : {16, 7, 16}) session.Actions(uri, line);
    std::vector<json> shown;
    for (const json& message : session.sent)
        if (message.value("method", "") == "window/showMessage") shown.push_back(message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["params"]["type"], 2);
    EXPECT_NE(shown[0]["params"]["message"].get<std::string>().find((session.Root() / "history.INI").string()),
              std::string::npos)
        << shown[0].dump();

    Session missing;  // no history yet: nothing to say
    missing.Initialize();
    missing.Actions(missing.Open("CShelf.cls", kClass), 16);
    for (const json& message : missing.sent) EXPECT_NE(message.value("method", ""), "window/showMessage");
}

// The request in a code action's data comes back from the client: it is taken as the dialog
// takes an editor's fields, and what the dialog would refuse gives no edit.
TEST(Server, AResolveRefusesARequestTheDialogWouldRefuse) {
    Session session;
    session.Initialize({{"textDocument", {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}}}});
    const std::string uri = session.Open("CShelf.cls", kClass);
    const json offered = session.Actions(uri, 8);
    ASSERT_EQ(offered.size(), 3u) << offered.dump();  // m_Label's, then every field's two
    ASSERT_TRUE(session.Request("codeAction/resolve", offered[0])["result"].contains("edit"));

    const struct {
        const char* field;
        json value;
        std::string message;
    } forged[] = {{"arguments", "ByVal i As Long)\r\nEnd Property\r\nSub Evil(", "Insert the arguments on one line"},
                  {"initValue", "1\rKill \"x\"", "Insert the initial value on one line"},
                  {"name", "Label\r\nSub Evil", "Insert a valid property name"},
                  {"kind", 99, "340"},
                  {"scope", -1, "340"},
                  {"objectState", 70000, "380"}};
    for (const auto& c : forged) {
        json action = offered[0];
        action["data"]["request"][c.field] = c.value;
        const json reply = session.Request("codeAction/resolve", action);
        ASSERT_TRUE(reply.contains("error")) << c.field << ": " << reply.dump();
        EXPECT_NE(reply["error"]["message"].get<std::string>().find(c.message), std::string::npos) << reply.dump();
    }
}

// A new default member takes the attribute from the old one: the edit removes exactly that line
// and adds the new member's, and leaves every other header and attribute line as it is.
TEST(Server, ADefaultMemberEditMovesOnlyTheDefaultMembersAttribute) {
    Session session;
    session.Initialize();
    std::string bytes = kClass;
    const std::string oldDefault = "Attribute Total.VB_UserMemId = 0\r\n";
    const std::string description = "Attribute Total.VB_Description = \"Sum\"\r\n";
    bytes.insert(bytes.find(description) + description.size(), oldDefault);
    const std::string uri = session.Open("CShelf.cls", bytes);
    session.Request("workspace/executeCommand",
                    {{"command", "tavrolin.addProperty"},
                     {"arguments", {{{"uri", uri}, {"line", 16}, {"name", "Value"}, {"dataType", "Long"},
                                     {"defaultMember", true}}}}});
    const json applyEdit = session.sent.back();
    ASSERT_EQ(applyEdit["method"], "workspace/applyEdit");
    const json& edits = applyEdit["params"]["edit"]["changes"][uri];
    PropertyRequest value;
    value.Name = u"Value";
    value.MemberVariable = u"m_Value";
    value.DataType = u"Long";
    value.DefaultMember = true;
    EXPECT_EQ(Applied(bytes, edits), InsertedByHost(session.Root() / "CShelf.cls", 17, value));

    const TextDocument document("u", 1, ToUtf8(DecodeAnsi(bytes)));
    std::vector<std::string> removed, addedAttributes;
    for (const json& edit : edits) {
        for (std::int64_t line = edit["range"]["start"]["line"]; line < edit["range"]["end"]["line"]; ++line)
            removed.emplace_back(document.Line(static_cast<std::size_t>(line)));
        const std::string newText = edit["newText"].get<std::string>();
        for (std::string_view text : vbtext::SplitKeepingLineEnds(newText))
            if (text.starts_with("Attribute") || text.starts_with("VERSION") || text.starts_with("BEGIN") ||
                text.starts_with("END") || text.starts_with("  MultiUse"))
                addedAttributes.emplace_back(text);
    }
    EXPECT_EQ(removed, std::vector<std::string>{oldDefault}) << edits.dump();
    EXPECT_EQ(addedAttributes, std::vector<std::string>{"Attribute Value.VB_UserMemId = 0\r\n"}) << edits.dump();
}

TEST(Server, BadInputGetsTheProtocolsErrors) {
    Session session;
    EXPECT_EQ(session.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", "file:///x.cls"}}}})["error"]["code"],
              -32002);
    session.Initialize();
    EXPECT_EQ(session.Request("no/such", json::object())["error"]["code"], -32601);
    EXPECT_EQ(session.Request("textDocument/codeAction", {{"textDocument", 3}})["error"]["code"], -32602);
    const std::string deep = "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"x\",\"params\":" + std::string(200000, '[') +
                             std::string(200000, ']') + "}";
    for (std::string_view body : {std::string_view("{\"jsonrpc\":"), std::string_view("[1,2]"),
                                  std::string_view("{\"id\":{},\"method\":\"x\"}"), std::string_view("\xFF\xFE"),
                                  std::string_view(deep)}) {
        session.HandleRaw(body);
        EXPECT_TRUE(session.sent.back()["id"].is_null()) << body.substr(0, 80);
        EXPECT_LT(session.sent.back()["error"]["code"].get<int>(), -32500) << body.substr(0, 80);
    }
    // A second initialize is refused, and the server goes on.
    const json again = session.Request("initialize", {{"capabilities", json::object()}});
    EXPECT_EQ(again["error"]["code"], -32600) << again.dump();
    EXPECT_EQ(again["error"]["message"].get<std::string>().rfind("Invalid Request", 0), 0u) << again.dump();
    const std::string uri = session.Open("CShelf.cls", kClass);
    const json symbols = session.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}})["result"];
    EXPECT_EQ(symbols.size(), 6u) << symbols.dump();
    EXPECT_EQ(session.Request("shutdown", nullptr)["result"], nullptr);
    EXPECT_EQ(session.Request("textDocument/documentSymbol", json::object())["error"]["code"], -32600);
    session.Notify("exit", nullptr);
    EXPECT_TRUE(session.server().Exited());
    EXPECT_EQ(session.server().ExitCode(), 0);
}

std::vector<json> Published(const Session& session) {
    std::vector<json> published;
    for (const json& message : session.sent)
        if (message.value("method", "") == "textDocument/publishDiagnostics") published.push_back(message["params"]);
    return published;
}

// A property VB6 would refuse is shown over its procedure as soon as the buffer has it, and no
// longer once it is mended or closed; a module without one gets no message at all.
TEST(Server, PropertyDiagnosticsFollowTheBuffer) {
    Session session;
    session.Initialize();
    session.Open("CShelf.cls", kClass);
    EXPECT_TRUE(Published(session).empty());

    const std::string bytes = kClass + "\r\nPublic Property Let Total(ByVal i As Long, _\r\n    ByVal v As Long)\r\n"
                                       "    m_Total = v\r\nEnd Property\r\n' after\r\n";
    const std::string uri = session.Open("CShelf2.cls", bytes);
    ASSERT_EQ(Published(session).size(), 1u);
    const json shown = Published(session)[0];
    EXPECT_EQ(shown["uri"], uri);
    ASSERT_EQ(shown["diagnostics"].size(), 1u) << shown.dump();
    const json& diagnostic = shown["diagnostics"][0];
    EXPECT_EQ(diagnostic["range"]["start"], json({{"line", 20}, {"character", 0}}));
    EXPECT_EQ(diagnostic["range"]["end"], json({{"line", 23}, {"character", 12}}));
    EXPECT_EQ(diagnostic["severity"], 1);
    EXPECT_NE(diagnostic["message"].get<std::string>().find("Definitions of property procedures for the same property are inconsistent"),
              std::string::npos);

    // The Let mended: the editor is told there is nothing left.
    json change = {{"range", {{"start", {{"line", 20}, {"character", 0}}}, {"end", {{"line", 21}, {"character", 20}}}}},
                   {"text", "Public Property Let Total(ByVal v As Double)"}};
    session.Notify("textDocument/didChange",
                   {{"textDocument", {{"uri", uri}, {"version", 2}}}, {"contentChanges", json::array({change})}});
    ASSERT_EQ(Published(session).size(), 2u);
    EXPECT_TRUE(Published(session)[1]["diagnostics"].empty()) << Published(session)[1].dump();
    EXPECT_EQ(Published(session)[1]["version"], 2);

    const std::string again = session.Open("CShelf3.cls", bytes);
    session.Notify("textDocument/didClose", {{"textDocument", {{"uri", again}}}});
    ASSERT_EQ(Published(session).size(), 4u);
    EXPECT_EQ(Published(session)[3], json({{"uri", again}, {"diagnostics", json::array()}}));
}

TEST(Server, AModuleThatCannotBeTakenApartOffersNothingAndSaysWhy) {
    Session session;
    session.Initialize();
    const std::string uri = session.Open("frmBroken.frm", "VERSION 5.00\r\nBegin VB.Form frmBroken\r\n   Caption = \"x\"\r\n");
    EXPECT_TRUE(session.Actions(uri, 0).empty());
    const json& log = session.sent[session.sent.size() - 2];
    EXPECT_EQ(log["method"], "window/logMessage");
    EXPECT_NE(log["params"]["message"].get<std::string>().find("frmBroken"), std::string::npos);
}

TEST(Server, DocumentSymbolsGroupAPropertysProcedures) {
    Session session;
    session.Initialize();
    const std::string bytes = kClass + "\r\nPublic Property Let Total(ByVal v As Double)\r\n    m_Total = v\r\nEnd Property\r\n";
    const std::string uri = session.Open("CShelf.cls", bytes);
    const json symbols = session.Request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}})["result"];
    std::vector<std::string> names;
    for (const json& symbol : symbols) names.push_back(symbol["name"].get<std::string>() + "/" + symbol["detail"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"m_Count/Long", "m_Items/Collection", "m_Label/String", "m_Total/Double",
                                               "Total/Property", "Clear/Sub"}));
    const json& total = symbols[4];
    ASSERT_EQ(total["children"].size(), 2u);
    EXPECT_EQ(total["children"][0]["detail"], "Property Get");
    EXPECT_EQ(total["children"][1]["detail"], "Property Let");
    EXPECT_EQ(total["range"]["start"]["line"], 11);
    EXPECT_EQ(total["range"]["end"]["line"], 22);
    EXPECT_EQ(symbols[5]["range"]["start"]["line"], 16);
}

}  // namespace
}  // namespace tavrolin::lsp
