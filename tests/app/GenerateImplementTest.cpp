#include "../vbhost/VbhostFixtures.h"
#include "GenerateRun.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tavrolin {
namespace {

using vbhost::testing::ScratchFolder;
using testing::Generate;

using testing::Crlf;

void Write(const std::filesystem::path& path, const std::string& text) {
    testing::WriteBytes(path, Crlf(text));
}

const std::string kInterface =
    "VERSION 1.0 CLASS\nAttribute VB_Name = \"IShape\"\nOption Explicit\n\n"
    "Public Property Get Area() As Double\nEnd Property\n\n"
    "Public Property Get Name() As String\nEnd Property\n\nPublic Property Let Name(RHS As String)\nEnd Property\n\n"
    "Public Property Get Owner() As Collection\nEnd Property\n\nPublic Property Set Owner(ByVal RHS As Collection)\nEnd Property\n\n"
    "Public Sub Draw(ByVal Scale As Double, _\n    Optional ByRef Label As String = \"a, b\")\nEnd Sub\n\n"
    "Public Function Describe() As String\nEnd Function\n\nPrivate Sub Helper()\nEnd Sub\n";

const std::string kSquareHead = "VERSION 1.0 CLASS\nAttribute VB_Name = \"Square\"\nOption Explicit\nImplements IShape\n\n"
                                "Private m_Side As Double\n";
const std::string kSquareArea = "\nPublic Property Get Area() As Double\n    Area = m_Side * m_Side\nEnd Property\n";

// The interface is another module of the project: its properties forward to the class's own
// property when it has one, else to a new member variable; its methods become empty procedures
// with its parameters as written; a private member of it is not the interface's.
TEST(GenerateImplement, AddsThePrivateProceduresTheInterfaceNeedsForwardingToTheClassOwn) {
    ScratchFolder folder;
    Write(folder.Path() / "Shapes.vbp", "Type=Exe\nClass=IShape; IShape.cls\nClass=Square; Square.cls\n");
    Write(folder.Path() / "IShape.cls", kInterface);
    Write(folder.Path() / "Square.cls", kSquareHead + kSquareArea);
    const std::string vbp = (folder.Path() / "Shapes.vbp").string();
    const auto run = Generate({"--implement", "IShape", "--project", vbp, "--component", "Square"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::string expected = Crlf(
        kSquareHead +
        "' member variable for Name property\nPrivate m_Name As String\n"
        "' member variable for Owner property\nPrivate m_Owner As Collection\n\n"
        "Private Function IShape_Describe() As String\n\nEnd Function\n\n\n"
        "Private Sub IShape_Draw(ByVal Scale As Double, Optional ByRef Label As String = \"a, b\")\n\nEnd Sub\n\n\n"
        "Private Property Get IShape_Owner() As Collection\n\tSet IShape_Owner = m_Owner\nEnd Property\n\n"
        "Private Property Set IShape_Owner(ByVal RHS As Collection)\n\tSet m_Owner = RHS\nEnd Property\n\n\n"
        "Private Property Get IShape_Name() As String\n\tIShape_Name = m_Name\nEnd Property\n\n"
        "Private Property Let IShape_Name(RHS As String)\n\tm_Name = RHS\nEnd Property\n\n\n"
        "Private Property Get IShape_Area() As Double\n\tIShape_Area = Area\nEnd Property\n\n" +
        kSquareArea);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Square.cls"), expected);

    // Done again, it finds nothing missing.
    EXPECT_EQ(Generate({"--implement", "IShape", "--project", vbp, "--component", "Square"}).Status, 0);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Square.cls"), expected);
}

TEST(GenerateImplement, RefusesWithoutTheImplementsStatementOrTheInterfaceSayingSo) {
    ScratchFolder folder;
    Write(folder.Path() / "Shapes.vbp", "Type=Exe\nClass=IShape; IShape.cls\nClass=Plain; Plain.cls\n");
    Write(folder.Path() / "IShape.cls", kInterface);
    const std::string plain = "VERSION 1.0 CLASS\nAttribute VB_Name = \"Plain\"\nOption Explicit\n";
    Write(folder.Path() / "Plain.cls", plain);
    const std::string vbp = (folder.Path() / "Shapes.vbp").string();
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--implement", "IShape", "--project", vbp, "--component", "Plain"}, "Plain has no Implements IShape statement"},
        {{"--implement", "IMissing", "--project", vbp, "--component", "Plain"}, "the project has no module named IMissing"},
        {{"--implement", "IShape", "--insert", (folder.Path() / "Plain.cls").string()}, "--implement needs --project"},
    };
    for (const auto& c : cases) {
        const auto run = Generate(c.args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
    }
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Plain.cls"), Crlf(plain));
}

}  // namespace
}  // namespace tavrolin
