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

TEST(GenerateInsert, RefusedInputAndUsageErrorsLeaveTheFileAlone) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    const std::string file = path.string();
    const std::vector<std::string> cases[] = {
        {"--name", "1st", "--insert", file},
        {"--name", "A", "--insert", file, "--line", "0"},
        {"--name", "A", "--line", "3"},
        {"--name", "A", "--component", "Customer"},
        {"--name", "A", "--insert", file, "--project", FixturePath("Orders.vbp").string()},
    };
    for (const auto& args : cases) EXPECT_EQ(Generate(args).Status, 2) << args[1] << " " << args.back();
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(FixturePath("Customer.cls")));
}

TEST(GenerateInsert, AComponentTheDialogOffersNoInsertForIsRefused) {
    ScratchFolder folder;
    const auto path = folder.Copy("Mixed.bas");
    const Result run = Generate({"--name", "Count", "--insert", path.string()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("cannot hold property procedures"), std::string::npos) << run.Err;
    EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(FixturePath("Mixed.bas")));
}

}  // namespace
}  // namespace tavrolin
