#include "base/AnsiCodePage.h"
#include "base/Utf8.h"
#include "dialog/ImplementInterface.h"
#include "lsp/Server.h"
#include "lsp/TextDocument.h"
#include "platform/vbhost/Host.h"
#include "../testing/ScopedEnvFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tavrolin::lsp {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

std::string UriOf(const fs::path& path) {
    const std::u8string generic = path.generic_u8string();
    // A path with a drive letter (C:/...) takes the root's slash too: file:///C:/...
    return (generic.starts_with(u8"/") ? "file://" : "file:///") + std::string(generic.begin(), generic.end());
}

// A server over a folder with a project, and the code actions it offers over a range of lines.
class Workspace {
public:
    explicit Workspace(json capabilities = json::object())
        : folder_("TAVROLIN_HISTORY", "history.INI"), server_({"test", folder_.Path()}, [this](const std::string& b) {
              sent_.push_back(json::parse(b));
          }) {
        Request("initialize", {{"rootUri", UriOf(Root())}, {"capabilities", std::move(capabilities)}});
    }
    const fs::path& Root() const { return folder_.Root(); }
    void Write(const std::string& name, const std::string& bytes) { std::ofstream(Root() / name, std::ios::binary) << bytes; }
    std::string Open(const std::string& name, const std::string& bytes) {
        Write(name, bytes);
        const std::string uri = UriOf(Root() / name);
        server_.Handle(json{{"jsonrpc", "2.0"},
                            {"method", "textDocument/didOpen"},
                            {"params", {{"textDocument", {{"uri", uri}, {"languageId", "vb"}, {"version", 1},
                                                          {"text", ToUtf8(DecodeAnsi(bytes))}}}}}}
                           .dump());
        return uri;
    }
    json Actions(const std::string& uri, int first, int last) {
        return Request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                                   {"range", {{"start", {{"line", first}, {"character", 0}}},
                                                              {"end", {{"line", last}, {"character", 0}}}}},
                                                   {"context", {{"diagnostics", json::array()}}}})["result"];
    }

    json Request(const std::string& method, json params) {
        const int id = next_++;
        server_.Handle(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}}.dump());
        for (const json& message : sent_)
            if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
        return nullptr;
    }

private:
    testing::ScopedEnvFolder folder_;
    Server server_;
    std::vector<json> sent_;
    int next_ = 1;
};

// The text after an action's edits.
std::string Applied(const std::string& bytes, const json& action) {
    TextDocument document("u", 1, ToUtf8(DecodeAnsi(bytes)));
    const json& edits = action["edit"]["changes"].begin().value();
    std::vector<json> ordered(edits.begin(), edits.end());
    std::reverse(ordered.begin(), ordered.end());
    for (const json& edit : ordered) {
        const auto at = [](const json& p) { return Position{p["line"], p["character"]}; };
        document.Replace(2, {at(edit["range"]["start"]), at(edit["range"]["end"])}, edit["newText"].get<std::string>(),
                         PositionEncoding::Utf16);
    }
    return EncodeAnsi(FromUtf8(document.Text()));
}

const json* Titled(const json& actions, const std::string& title) {
    for (const json& action : actions)
        if (action["title"] == title) return &action;
    return nullptr;
}

const std::string kShape =
    "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"IShape\"\r\nOption Explicit\r\n\r\n"
    "Public Property Get Area() As Double\r\nEnd Property\r\n\r\nPublic Sub Draw(ByVal Scale As Double)\r\nEnd Sub\r\n";
const std::string kSquare =
    "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"Square\"\r\nOption Explicit\r\n"  // protocol lines 0-2
    "Implements IShape\r\n"                                                        // 3
    "Private m_Side As Double\r\n"                                                 // 4
    "Private m_Name As String\r\n"                                                 // 5
    "Private m_Tag As String\r\n"                                                  // 6
    "\r\nPublic Sub Grow()\r\n    m_Side = m_Side * 2\r\nEnd Sub\r\n";

// On the Implements line: what --implement writes, the interface read from the project.
TEST(RefactorActions, ImplementOnTheImplementsLineGivesWhatTheCommandLineWrites) {
    Workspace workspace;
    workspace.Write("Shapes.vbp", "Type=Exe\r\nClass=IShape; IShape.cls\r\nClass=Square; Square.cls\r\n");
    workspace.Write("IShape.cls", kShape);
    const std::string uri = workspace.Open("Square.cls", kSquare);
    const json actions = workspace.Actions(uri, 3, 3);
    const json* implement = Titled(actions, "Implement IShape");
    ASSERT_TRUE(implement) << actions.dump();

    vbhost::Host host;
    host.OpenProject(workspace.Root() / "Shapes.vbp");
    host.SelectComponent(u"Square");
    auto project = host.Vbe()->ActiveVBProject();
    ASSERT_TRUE(ImplementInterface(host.SelectedComponent(), *ComponentNamed(*project, u"IShape")->CodeModule(),
                                   u"IShape", {}, {})
                    .empty());
    const std::string expected = host.SelectedComponent()->Module()->Serialize();
    EXPECT_NE(expected.find("Private Property Get IShape_Area() As Double\r\n\tIShape_Area = m_Area\r\n"), std::string::npos);
    EXPECT_EQ(Applied(kSquare, *implement), expected);

    EXPECT_FALSE(Titled(workspace.Actions(uri, 4, 4), "Implement IShape"));  // not on another line
}

// Over several declarations: those fields only; on one: every field, here with the state in a Type.
TEST(RefactorActions, EncapsulateSelectedFieldsTakesTheDeclarationsOfTheSelection) {
    Workspace workspace;
    const std::string uri = workspace.Open("Square.cls", kSquare);
    const json selected = workspace.Actions(uri, 5, 6);
    const json* both = Titled(selected, "Encapsulate selected fields");
    ASSERT_TRUE(both) << selected.dump();
    const std::string after = Applied(kSquare, *both);
    EXPECT_NE(after.find("Property Get Name() As String"), std::string::npos);
    EXPECT_NE(after.find("Property Get Tag() As String"), std::string::npos);
    EXPECT_EQ(after.find("Property Get Side()"), std::string::npos);

    const json all = workspace.Actions(uri, 4, 4);
    const json* typed = Titled(all, "Encapsulate all fields in a private Type TSquare");
    ASSERT_TRUE(typed);
    const std::string moved = Applied(kSquare, *typed);
    EXPECT_NE(moved.find("Private Type TSquare\r\n    Side As Double\r\n    Name As String\r\n    Tag As String\r\n"
                         "End Type\r\nPrivate this As TSquare\r\n"),
              std::string::npos)
        << moved;
    EXPECT_NE(moved.find("    this.Side = this.Side * 2\r\n"), std::string::npos);
    const json inside = workspace.Actions(uri, 9, 9);  // inside a procedure: none of these
    EXPECT_FALSE(Titled(inside, "Encapsulate all fields")) << inside.dump();
}

// A client that resolves edits gets the actions without them; the resolved edit is the same.
TEST(RefactorActions, EncapsulateAllIsResolvedLazilyToTheSameEdit) {
    Workspace eager;
    const json eagerActions = eager.Actions(eager.Open("Square.cls", kSquare), 4, 4);
    Workspace lazy(json{{"textDocument", {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}}}});
    const json lazyActions = lazy.Actions(lazy.Open("Square.cls", kSquare), 4, 4);
    for (const std::string title : {"Encapsulate all fields", "Encapsulate all fields in a private Type TSquare"}) {
        const json* offered = Titled(lazyActions, title);
        ASSERT_TRUE(offered) << lazyActions.dump();
        EXPECT_FALSE(offered->contains("edit"));
        const json resolved = lazy.Request("codeAction/resolve", *offered)["result"];
        ASSERT_TRUE(resolved.contains("edit")) << resolved.dump();
        EXPECT_EQ(Applied(kSquare, resolved), Applied(kSquare, *Titled(eagerActions, title)));
    }
}

}  // namespace
}  // namespace tavrolin::lsp
