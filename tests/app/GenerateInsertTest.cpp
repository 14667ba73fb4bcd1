#include "../vbhost/VbhostFixtures.h"
#include "GenerateRun.h"
#include "app/Commands.h"
#include "base/Utf8.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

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

// A FIFO, a device, a folder and a symlink loop among the components: the others work, and
// each of them is named when it is the one asked for.
TEST(GenerateInsert, ComponentsThatAreNoRegularFilesBlockOnlyThemselves) {
    ScratchFolder folder;
    folder.Copy("Customer.cls");
    ASSERT_EQ(::mkfifo((folder.Path() / "Pipe.cls").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "Zero.cls");
    std::filesystem::create_directory(folder.Path() / "Folder.frm");
    std::filesystem::create_symlink("Loop.cls", folder.Path() / "Loop.cls");
    const std::string vbp = folder.Write("P.vbp", u"Type=Exe\nClass=Pipe; Pipe.cls\nClass=Zero; Zero.cls\n"
                                                  u"Form=Folder.frm\nClass=Loop; Loop.cls\n"
                                                  u"Class=Customer; Customer.cls\nName=\"P\"\n")
                                .string();

    const Result printed = Generate({"--name", "Buyer", "--type", "Customer", "--project", vbp});
    EXPECT_EQ(printed.Status, 0) << printed.Err;
    EXPECT_NE(printed.Out.find("Property Set Buyer(ByVal newValue As Customer)"), std::string::npos);

    const Result inserted = Generate({"--name", "Count", "--type", "Long", "--project", vbp, "--component", "Customer"});
    EXPECT_EQ(inserted.Status, 0) << inserted.Err;
    EXPECT_NE(ReadFileBytes(folder.Path() / "Customer.cls").find("Private m_Count As Long\r\n"), std::string::npos);

    for (const char* file : {"Pipe.cls", "Zero.cls", "Folder.frm", "Loop.cls"}) {
        const std::string name = std::filesystem::path(file).stem().string();
        const Result run = Generate({"--name", "Other", "--project", vbp, "--component", name});
        EXPECT_EQ(run.Status, 1) << file << ": " << run.Err;
        EXPECT_NE(run.Err.find(file), std::string::npos) << run.Err;
    }
    EXPECT_EQ(std::filesystem::status(folder.Path() / "Pipe.cls").type(), std::filesystem::file_type::fifo);
}

TEST(GenerateInsert, AHugePathIsShortenedInTheMessageThatNamesIt) {
    ScratchFolder folder;
    const std::string huge = std::string(1'000'000, 'n') + ".cls";
    const std::string vbp =
        folder.Write("P.vbp", u"Type=Exe\nClass=Huge; " + FromUtf8(huge) + u"\nName=\"P\"\n").string();
    const Result run = Generate({"--name", "Count", "--project", vbp, "--component", "Huge"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_LT(run.Err.size(), 1000u) << run.Err.size();
    EXPECT_NE(run.Err.find("\xE2\x80\xA6nnn"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("nnn.cls\""), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("P.vbp"), std::string::npos) << run.Err;
}

// Only a file that looks like a module is written as one, through --insert or a project, also
// when a symlink names it; a header whose Begin block is closed only by an End statement in the
// code cannot be closed. Each is refused naming the file and stays byte for byte.
TEST(GenerateInsert, FilesThatAreNoModulesAreRefusedAndStayAsTheyWere) {
    ScratchFolder folder;
    const auto form = [](const std::string& end) {
        return "VERSION 5.00\r\nBegin VB.Form frmQuit\r\n   Caption = \"Quit\"\r\nAttribute VB_Name = \"frmQuit\"\r\n"
               "Option Explicit\r\nPrivate Sub cmdQuit_Click()\r\n" + end + "\r\nEnd Sub\r\n";
    };
    // The file, its text and the project's line for it (its component is X, or the form's name).
    const struct {
        std::string name, text, line, component;
    } files[] = {
        {"Evil.cls", "user:x:1000:1000:User:/home/user:/bin/sh\n", "Class=X; Evil.cls", "X"},
        {"Empty.cls", "", "Class=X; Empty.cls", "X"},
        {"Plain.bas", "Option Explicit\r\nSub Main()\r\nEnd Sub\r\n", "Module=X; Plain.bas", "X"},
        {"Named.cls", "Attribute VB_Name = \"Named\"\r\nOption Explicit\r\n", "Class=X; Named.cls", "X"},
        {"NoVersion.frm", "Begin VB.Form frmA\r\nEnd\r\nAttribute VB_Name = \"frmA\"\r\n", "Form=NoVersion.frm", "frmA"},
        {"frmQuit.frm", form("End"), "Form=frmQuit.frm", "frmQuit"},
        {"frmQuit2.frm", form("    End   ' quits"), "Form=frmQuit2.frm", "frmQuit"},
    };
    std::filesystem::create_directories(folder.Path() / "P");
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const auto target = folder.Path() / ("victim-" + file.name);
        ReplaceFileAtomically(target, file.text);
        const auto link = folder.Path() / "P" / file.name;
        std::filesystem::create_symlink(std::filesystem::path("..") / target.filename(), link);
        const auto vbp = folder.Path() / "P" / "P.vbp";
        ReplaceFileAtomically(vbp, "Type=Exe\r\n" + file.line + "\r\n");
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--name", "Pwned", "--insert", link.string()},
              std::vector<std::string>{"--name", "Pwned", "--project", vbp.string(), "--component", file.component}}) {
            const Result run = Generate(args);
            EXPECT_EQ(run.Status, 1) << args[2];
            EXPECT_NE(run.Err.find(file.name), std::string::npos) << run.Err;
            EXPECT_EQ(ReadFileBytes(target), file.text) << args[2];
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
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

TEST(GenerateInsert, AMemberVariableOfAnotherTypeIsRefusedNamingBothTypes) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    const std::string before = ReadFileBytes(path);
    const Result run = Generate({"--name", "Nickname", "--var", "m_Name", "--type", "Long", "--insert", path.string()});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, "m_Name is declared As String in Customer, not As Long: choose another member variable or data type\n");
    EXPECT_EQ(ReadFileBytes(path), before);
    const Result same = Generate({"--name", "Nickname", "--var", "m_Name", "--type", "string", "--insert", path.string()});
    EXPECT_EQ(same.Status, 0) << same.Err;
}

}  // namespace
}  // namespace tavrolin
