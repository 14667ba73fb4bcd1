#include "../vbhost/VbhostFixtures.h"
#include "GenerateRun.h"
#include "app/Commands.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavrolin {
namespace {

using vbhost::testing::FixturePath;
using vbhost::testing::ScratchFolder;

using Result = testing::GenerateResult;
using testing::Generate;

TEST(GenerateInsert, InsertsIntoTheModuleFileAtTheCaretLineAndSaves) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    const Result run = Generate({"--name", "Count", "--type", "Long", "--init", "0", "--description", "How many",
                                 "--default", "--insert", path.string(), "--line", "33"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("Public Event Changed(ByVal What As String)\r\n' member variable for Count property\r\nPrivate m_Count As Long\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("    m_Name = \"M\xfcller\"\r\n\tm_Count = 0\r\nEnd Sub\r\n"), std::string::npos);
    // Caret in the Get body of Number: after its Let, in front of the Get of Name.
    EXPECT_NE(bytes.find("    RaiseEvent Changed(\"Number\")\r\nEnd Property\r\n\r\n\r\n' How many\r\n\r\n"
                         "Property Get Count() As Long\r\nAttribute Count.VB_Description = \"How many\"\r\n"
                         "Attribute Count.VB_UserMemId = 0\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("End Property\r\n\r\nPublic Property Get Name() As String\r\n"), std::string::npos);
    // Count is now the only default member.
    EXPECT_EQ(bytes.find("Number.VB_UserMemId"), std::string::npos);
}

TEST(GenerateInsert, ProjectClassesCountAsObjectTypesAndComponentsAreInsertedInto) {
    ScratchFolder folder;
    folder.Copy("Orders.vbp");
    for (const char* name : {"frmOrders.frm", "Customer.cls", "sub", "frmShell.frm"}) folder.Copy(name);
    const std::string vbp = (folder.Path() / "Orders.vbp").string();

    const Result printed = Generate({"--name", "Buyer", "--type", "Customer", "--project", vbp});
    EXPECT_EQ(printed.Status, 0) << printed.Err;
    EXPECT_NE(printed.Out.find("Property Set Buyer(ByVal newValue As Customer)"), std::string::npos) << printed.Out;

    const Result inserted = Generate({"--name", "Buyer", "--type", "Customer", "--project", vbp, "--component",
                                      "frmorders", "--kind", "read-only"});
    EXPECT_EQ(inserted.Status, 0) << inserted.Err;
    const std::string form = ReadFileBytes(folder.Path() / "frmOrders.frm");
    EXPECT_NE(form.find("Private Sub Form_Initialize()\r\n\tSet m_Buyer = New Customer\r\nEnd Sub\r\n"),
              std::string::npos)
        << form;
    EXPECT_EQ(ReadFileBytes(folder.Path() / "Customer.cls"), ReadFileBytes(FixturePath("Customer.cls")));
}

TEST(GenerateInsert, FilesThatCannotBeReadOrTakenApartFailNamingThemAndStayAsTheyWere) {
    ScratchFolder folder;
    const auto broken = folder.Copy("Broken.frm");
    const std::string before = ReadFileBytes(broken);
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"--insert", broken.string()}, "Broken.frm"},
        {{"--insert", (folder.Path() / "Missing.cls").string()}, "Missing.cls"},
        {{"--insert", (folder.Path() / "notes.txt").string()}, "notes.txt"},
        {{"--project", (folder.Path() / "Missing.vbp").string()}, "Missing.vbp"},
        {{"--project", FixturePath("Orders.vbp").string(), "--component", "Nobody"}, "Nobody"},
        {{"--project", (folder.Path() / "notes.txt").string()}, "notes.txt\": not a VB6 project (.vbp)"},
    };
    for (Case c : cases) {
        c.args.insert(c.args.begin(), {"--name", "Count"});
        const Result run = Generate(c.args);
        EXPECT_EQ(run.Status, 1) << c.named;
        EXPECT_NE(run.Err.find(c.named), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    EXPECT_EQ(ReadFileBytes(broken), before);
}

TEST(GenerateInsert, RefusedInputAndUsageErrorsLeaveTheFilesAlone) {
    ScratchFolder folder;
    folder.Copy("Orders.vbp");
    for (const char* name : {"frmOrders.frm", "Customer.cls", "sub", "frmShell.frm", "Mixed.bas"}) folder.Copy(name);
    const std::string customer = (folder.Path() / "Customer.cls").string();
    const std::string form = (folder.Path() / "frmOrders.frm").string();
    const std::string vbp = (folder.Path() / "Orders.vbp").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;  // a part of standard error
    };
    const Case cases[] = {
        {{"--name", "1st", "--insert", customer}, "Insert a valid property name"},
        {{"--name", "Type", "--insert", customer}, "Insert a valid property name"},
        {{"--name", "Kind", "--var", "Step", "--insert", customer}, "Insert a valid variable name"},
        {{"--name", "A", "--insert", customer, "--line", "0"}, "--line takes a line number"},
        {{"--name", "A", "--line", "3"}, "--line needs"},
        {{"--name", "A", "--component", "Customer"}, "--component needs"},
        {{"--name", "A", "--insert", customer, "--project", vbp}, "cannot be combined"},
        {{"--name", "A", "--insert", vbp}, "--insert takes a module file"},
        {{"--name", "A", "--default"}, "--default needs --insert FILE or --component NAME"},
        {{"--name", "A", "--default", "--project", vbp}, "--default needs"},
        {{"--name", "A", "--default", "--insert", form}, "frmOrders is a form: it takes no default property"},
        {{"--name", "A", "--default", "--project", vbp, "--component", "frmOrders"}, "it takes no default property"},
        {{"--name", "Number", "--type", "Long", "--insert", customer},
         "Customer already has Property Get Number and Property Let Number: choose another property name"},
        {{"--name", "Name", "--kind", "read-only", "--project", vbp, "--component", "Customer"},
         "Customer already has Property Get Name"},
        {{"--name", "A", "--insert", (folder.Path() / "Mixed.bas").string()},
         "Mixed is a standard module: Insert writes into class modules"},
        {{"--name", "A", "--project", vbp, "--component", "Orders.res"}, "Orders.res is a resource file: Insert"},
        {{"--name", "A", "--project", vbp, "--component", "readme.txt"}, "readme.txt is a related document"},
    };
    for (const Case& c : cases) {
        const Result run = Generate(c.args);
        EXPECT_EQ(run.Status, 2) << c.message;
        EXPECT_NE(run.Err.find(c.message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
    for (const char* name : {"Customer.cls", "frmOrders.frm", "Mixed.bas", "Orders.vbp"})
        EXPECT_EQ(ReadFileBytes(folder.Path() / name), ReadFileBytes(FixturePath(name))) << name;
}

// A user-defined type declared in the module, or publicly in another module of the project,
// is passed by reference and never as an object.
TEST(GenerateInsert, AUserDefinedTypeOfTheModuleOrTheProjectIsTakenByReference) {
    ScratchFolder folder;
    const auto module = folder.Write("M.cls", u"VERSION 1.0 CLASS\nBEGIN\n  MultiUse = -1  'True\nEND\n"
                                             u"Attribute VB_Name = \"M\"\nOption Explicit\n\n"
                                             u"Private Type TPoint\n    X As Single\nEnd Type\n");
    std::filesystem::copy(std::filesystem::path(TAVROLIN_TEST_DATA) / "types", folder.Path() / "types");
    const std::string vbp = (folder.Path() / "types" / "Geometry.vbp").string();
    const struct {
        std::vector<std::string> args;
        std::filesystem::path file;
    } cases[] = {
        {{"--name", "Pos", "--type", "TPoint", "--object", "1", "--insert", module.string()}, module},
        {{"--name", "Corner", "--type", "TPoint", "--project", vbp, "--component", "CShape"},
         folder.Path() / "types" / "CShape.cls"},
        {{"--name", "Place", "--type", "TViewState", "--kind", "write-once", "--project", vbp, "--component",
          "frmView"},
         folder.Path() / "types" / "frmView.frm"},
    };
    for (const auto& c : cases) {
        const Result run = Generate(c.args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::string text = ReadFileBytes(c.file);
        const std::string name = c.args[1], type = c.args[3];
        EXPECT_NE(text.find("Property Let " + name + "(newValue As " + type + ")\r\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("ByVal newValue"), std::string::npos) << text;
        EXPECT_EQ(text.find("Property Set"), std::string::npos) << text;
    }
}

TEST(GenerateInsert, AMemberVariableTheModuleDeclaresIsNotDeclaredAgain) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    const Result run = Generate({"--name", "Nickname", "--var", "M_NAME", "--init", "\"?\"", "--insert", path.string()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.find("M_NAME As"), std::string::npos);
    EXPECT_NE(bytes.find("    m_Name = \"M\xfcller\"\r\n\tM_NAME = \"?\"\r\nEnd Sub\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("Property Get Nickname() As String\r\n\tNickname = M_NAME\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tavrolin
