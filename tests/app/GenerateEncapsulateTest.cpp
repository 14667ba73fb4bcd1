#include "../vbhost/VbhostFixtures.h"
#include "GenerateRun.h"
#include "base/Utf8.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <string>
#include <vector>

namespace tavrolin {
namespace {

using vbhost::testing::ModuleHeader;
using vbhost::testing::ScratchFolder;
using testing::Generate;

using testing::Crlf;
using testing::WriteBytes;

const std::string kHeader = "VERSION 1.0 CLASS\nAttribute VB_Name = \"Book\"\n";

// A plain field, one used in strings and comments, one hidden by a local.
const std::string kBook = kHeader +
                          "Option Explicit\n"
                          "Private m_Title As String ' shown\n"
                          "Private m_Pages As Long\n"
                          "\n"
                          "Public Sub Describe()\n"
                          "    Dim m_Pages As Long\n"
                          "    Debug.Print m_Title & \"m_Title\" ' m_Title\n"
                          "    m_Pages = 3\n"
                          "End Sub\n"
                          "\n"
                          "Public Function Count() As Long\n"
                          "    Count = m_Pages + Len(m_title)\n"
                          "End Function\n";

std::string Wrapped(const std::string& name, const std::string& type, const std::string& member) {
    return "' The " + name + " property\n\nProperty Get " + name + "() As " + type + "\n\t" + name + " = " + member +
           "\nEnd Property\n\nProperty Let " + name + "(ByVal newValue As " + type + ")\n\t" + member +
           " = newValue\nEnd Property\n\n\n";
}

TEST(GenerateEncapsulate, WrapsEachFieldAsSuccessiveInsertsAndWithTheStateInAType) {
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {{}, kHeader + "Option Explicit\nPrivate m_Title As String ' shown\nPrivate m_Pages As Long\n\n" +
                 Wrapped("Pages", "Long", "m_Pages") + Wrapped("Title", "String", "m_Title") +
                 "Public Sub Describe()\n    Dim m_Pages As Long\n    Debug.Print m_Title & \"m_Title\" ' m_Title\n"
                 "    m_Pages = 3\nEnd Sub\n\nPublic Function Count() As Long\n    Count = m_Pages + Len(m_title)\n"
                 "End Function\n"},
        {{"--wrap-in-type"},
         kHeader + "Option Explicit\nPrivate Type TBook\n    Title As String ' shown\n    Pages As Long\nEnd Type\n"
                   "Private this As TBook\n\n" +
             Wrapped("Pages", "Long", "this.Pages") + Wrapped("Title", "String", "this.Title") +
             "Public Sub Describe()\n    Dim m_Pages As Long\n    Debug.Print this.Title & \"m_Title\" ' m_Title\n"
             "    m_Pages = 3\nEnd Sub\n\nPublic Function Count() As Long\n    Count = this.Pages + Len(this.Title)\n"
             "End Function\n"},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const auto path = folder.Path() / "Book.cls";
        WriteBytes(path, Crlf(kBook));
        std::vector<std::string> args{"--encapsulate", "--insert", path.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto run = Generate(args);
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(ReadFileBytes(path), Crlf(c.expected));
    }
}

// What is offered, how, and what is refused with nothing written.
TEST(GenerateEncapsulate, OffersVariablesOnlyAndRefusesWhatItCannotWrapSayingWhy) {
    struct Case {
        std::string declarations;
        std::vector<std::string> options;
        int status;
        std::vector<std::string> present;  // in the module, or in the message when refused
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        // Objects, As New and WithEvents read-only; arrays and constants never offered.
        {"Private m_Owner As Collection\nPrivate m_Log As New Collection\nPrivate WithEvents m_Clock As Clock\n"
         "Private m_Rows() As Long\nPrivate Const MAX_ROWS As Long = 3\n",
         {"--wrap-in-type"},
         0,
         {"Private Type TBook\r\n    Owner As Collection\r\nEnd Type\r\nPrivate this As TBook\r\n"
          "Private m_Log As New Collection\r\nPrivate WithEvents m_Clock As Clock\r\n",
          "Property Get Owner() As Collection\r\n\tSet Owner = this.Owner\r\n",
          "Property Get Log() As Collection\r\n\tSet Log = m_Log\r\n", "Property Get Clock() As Clock\r\n"},
         {"Property Set", "Property Get Rows", "MAX_ROWS()"}},
        // A field a property wraps already is left alone.
        {"Private m_Name As String\nPrivate m_Age As Long\n\nPublic Property Get Caption() As String\n"
         "    Caption = m_Name\nEnd Property\n",
         {},
         0,
         {"Property Get Age() As Long"},
         {"Property Get Name()"}},
        // A name clash: nothing written, the field and the reason named.
        {"Private m_Size As Long\n\nPublic Sub Size()\nEnd Sub\n", {}, 2,
         {"m_Size cannot be wrapped: the module already has a member named Size"}, {}},
        {"Private m_Next As Long\n", {}, 2, {"m_Next cannot be wrapped"}, {}},
        // What the rewrite into a Type cannot follow.
        {"Public m_Shared As Long\n", {"--wrap-in-type"}, 2,
         {"m_Shared cannot be wrapped: it is Public, so code outside the module may use it (line 1)"}, {}},
        {"Private m_Index As Long\n\nSub Walk()\n    For m_Index = 1 To 3\n    Next\nEnd Sub\n", {"--wrap-in-type"}, 2,
         {"m_Index cannot be wrapped: it is a For loop's control variable on line 4"}, {}},
        {"Private m_A As Long: Private m_B As Long\n", {"--wrap-in-type"}, 2, {"shares line 1"}, {}},
        {"Private this As Long\nPrivate m_A As Long\n", {"--wrap-in-type"}, 2, {"cannot be named this"}, {}},
        {"Private m_Rows() As Long, m_Count As Long\n", {"--wrap-in-type"}, 2,
         {"m_Rows stays outside the Type, but its declaration on line 1 declares moved fields too"}, {}},
        {"Private Const MAX_ROWS As Long = 3\n", {}, 2, {"Book has no field to wrap"}, {}},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const auto path = folder.Path() / "Book.cls";
        const std::string before = Crlf(kHeader + c.declarations);
        WriteBytes(path, before);
        std::vector<std::string> args{"--encapsulate", "--insert", path.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto run = Generate(args);
        EXPECT_EQ(run.Status, c.status) << c.declarations << run.Err;
        const std::string bytes = ReadFileBytes(path);
        const std::string& seen = c.status == 0 ? bytes : run.Err;
        if (c.status != 0) {
            EXPECT_EQ(bytes, before);
        }
        for (const std::string& text : c.present) EXPECT_NE(seen.find(text), std::string::npos) << text << "\n" << seen;
        for (const std::string& text : c.absent) EXPECT_EQ(seen.find(text), std::string::npos) << text << "\n" << seen;
    }
}

struct Field {
    std::string Name, Type, Kind;
};

// Class `index` of the generated project, its fields declared one by one, or kept in the Type.
std::string GeneratedClass(int index, const std::vector<Field>& fields, bool inType) {
    const std::string name = "Class" + std::to_string(index);
    std::string text = "VERSION 1.0 CLASS\nAttribute VB_Name = \"" + name + "\"\nOption Explicit\n";
    if (inType) text += "Private Type T" + name + "\n";
    for (const Field& field : fields)
        text += inType ? "    " + field.Name + " As " + field.Type + "\n" : "Private m_" + field.Name + " As " + field.Type + "\n";
    if (inType) text += "End Type\nPrivate this As T" + name + "\n";
    const std::string prefix = inType ? "this." : "m_";
    text += "\nPublic Sub Touch" + std::to_string(index) + "()\n    Debug.Print \"m_" + fields[0].Name + "\", " + prefix +
            fields[0].Name + "\nEnd Sub\n";
    return text;
}

TEST(GenerateEncapsulate, EqualsSuccessiveInsertsOnEveryClassOfAProject) {
    const std::vector<Field> pool{{"Title", "String", "read-write"}, {"Items", "Collection", "read-only"},
                                  {"Count", "Long", "read-write"}, {"Total", "Double", "read-write"}};
    constexpr int kClasses = 200;
    for (const bool inType : {false, true}) {
        ScratchFolder scratch;
        const std::filesystem::path encapsulatedPath = scratch.Path() / "encapsulated", insertedPath = scratch.Path() / "inserted";
        std::string vbp = "Type=Exe\n";
        for (int i = 0; i < kClasses; ++i) vbp += "Class=Class" + std::to_string(i) + "; Class" + std::to_string(i) + ".cls\n";
        for (const std::filesystem::path& folder : {encapsulatedPath, insertedPath}) {
            std::filesystem::create_directories(folder);
            WriteBytes(folder / "Big.vbp", Crlf(vbp));
            for (int i = 0; i < kClasses; ++i) {
                const std::vector<Field> fields(pool.begin() + i % 2, pool.begin() + 2 + i % 3);
                const bool typed = inType && folder == insertedPath;  // the Type is what Encapsulate makes
                WriteBytes(folder / ("Class" + std::to_string(i) + ".cls"), Crlf(GeneratedClass(i, fields, typed)));
            }
        }
        const std::string encapsulatedVbp = (encapsulatedPath / "Big.vbp").string();
        const std::string insertedVbp = (insertedPath / "Big.vbp").string();
        for (int i = 0; i < kClasses; ++i) {
            const std::string component = "Class" + std::to_string(i);
            std::vector<std::string> args{"--encapsulate", "--project", encapsulatedVbp, "--component", component};
            if (inType) args.push_back("--wrap-in-type");
            const auto run = Generate(args);
            ASSERT_EQ(run.Status, 0) << run.Err;

            // The caret first on Option Explicit (file line 3), then where each Insert left it.
            const auto file = insertedPath / (component + ".cls");
            std::string line = "3";
            for (const Field& field : std::vector<Field>(pool.begin() + i % 2, pool.begin() + 2 + i % 3)) {
                const auto insert = Generate({"--name", field.Name, "--var", (inType ? "this." : "m_") + field.Name,
                                              "--type", field.Type, "--kind", field.Kind, "--project", insertedVbp,
                                              "--component", component, "--line", line});
                ASSERT_EQ(insert.Status, 0) << insert.Err;
                const std::string bytes = ReadFileBytes(file);
                const std::size_t comment = bytes.find("' The " + field.Name + " property\r\n");
                line = std::to_string(std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(comment), '\n'));
            }
            ASSERT_EQ(ReadFileBytes(encapsulatedPath / (component + ".cls")), ReadFileBytes(file)) << component;
        }
    }
}

TEST(GenerateEncapsulate, OptionsThatDoNotGoTogetherAreUsageErrors) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--wrap-in-type", "--name", "X"}, {"--encapsulate"}, {"--encapsulate", "--name", "X", "--insert", "a.cls"}}) {
        EXPECT_EQ(Generate(args).Status, 2);
    }
}

}  // namespace
}  // namespace tavrolin
