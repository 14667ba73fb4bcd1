#include "base/VbError.h"
#include "base/Utf8.h"
#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

namespace tavrolin::vbhost {
namespace {

using testing::ModuleFromText;
using testing::ScratchFolder;

std::u16string AllLines(FileCodeModule& module) {
    std::u16string text;
    for (std::int32_t i = 1; i <= module.CountOfLines(); ++i) text += module.Lines(i) + u"|";
    return text;
}

TEST(CodeModule, InsertLinesSplitsAtEveryLineEnd) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"x\r\ny", u"a|x|y|b|"},
        {u"x\r\n", u"a|x|b|"},
        {u"\r\nx\r\n\r\n", u"a||x||b|"},
        {u"x\ry\nz", u"a|x|y|z|b|"},
        {u"", u"a||b|"},
    };
    ScratchFolder folder;
    for (const auto& [code, expected] : cases) {
        const auto module = ModuleFromText(folder, u"a\nb\n")->Module();
        module->InsertLines(2, code);
        EXPECT_EQ(AllLines(*module), expected) << ToUtf8(code);
    }
}

TEST(CodeModule, InsertLinesPastTheEndAppendsAndLineZeroIsRefused) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"a\n")->Module();
    module->InsertLines(50, u"z");
    EXPECT_EQ(AllLines(*module), u"a|z|");
    EXPECT_EQ(module->Serialize(), "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"Module\"\r\na\r\nz\r\n");
    EXPECT_THROW(module->InsertLines(0, u"q"), VbError);
}

TEST(CodeModule, TheCaretStaysOnItsText) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"a\nb\nc\n")->Module();
    const auto pane = module->CodePane();
    pane->SetSelection(2, 3, 3, 1);
    module->InsertLines(2, u"x\r\ny");  // above the caret
    module->InsertLines(9, u"tail");    // below it
    std::int32_t sl = 0, sc = 0, el = 0, ec = 0;
    pane->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(std::vector<std::int32_t>({sl, sc, el, ec}), std::vector<std::int32_t>({4, 3, 5, 1}));
    EXPECT_EQ(module->Lines(4), u"b");
}

TEST(CodeModule, AddFromStringGoesAfterTheDeclarations) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"Option Explicit\nDim x\n\n' note\nSub A()\nEnd Sub\n")->Module();
    module->AddFromString(u"Sub B()\r\nEnd Sub\r\n");
    EXPECT_EQ(AllLines(*module), u"Option Explicit|Dim x|Sub B()|End Sub||' note|Sub A()|End Sub|");
}

TEST(CodeModule, FindSearchesLineByLineWithinTheWindow) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"' sub class_initialize here\nPrivate Sub Class_Initialize()\nEnd Sub\n")->Module();
    struct Case {
        const char16_t* target;
        std::int32_t sl, sc, el, ec;
        bool wholeWord, matchCase, found;
        std::int32_t line, column, endColumn;
    };
    const Case cases[] = {
        {u"Sub Class_Initialize", 1, 1, 99999, 999, false, false, true, 1, 3, 23},
        {u"Sub Class_Initialize", 1, 1, 99999, 999, false, true, true, 2, 9, 29},
        {u"Sub Class_Initialize", 1, 4, 99999, 999, false, false, true, 2, 9, 29},
        {u"End Sub", 3, 1, 99999, 999, false, false, true, 3, 1, 8},
        {u"End Sub", 1, 1, 2, 999, false, false, false, 0, 0, 0},
        {u"End Sub", 3, 1, 3, 6, false, false, false, 0, 0, 0},
        {u"class", 1, 1, 99999, 999, true, false, false, 0, 0, 0},
        {u"Missing", -5, -5, 99999, 999, false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t sl = c.sl, sc = c.sc, el = c.el, ec = c.ec;
        EXPECT_EQ(module->Find(c.target, sl, sc, el, ec, c.wholeWord, c.matchCase, false), c.found) << ToUtf8(c.target);
        if (!c.found) continue;
        EXPECT_EQ(sl, c.line);
        EXPECT_EQ(sc, c.column);
        EXPECT_EQ(el, c.line);
        EXPECT_EQ(ec, c.endColumn);
    }
}

TEST(CodeModule, MemberAttributesAreWrittenIntoTheFileAndReadBack) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    auto component = FileComponent::LoadModule(path);
    const auto members = component->Module()->Members();
    members->Item(u"name")->SetDescription(u"Der \"volle\" Name\r\nzweite Zeile");
    members->Item(u"Name")->SetProcedureId(0);
    members->Item(u"Number")->SetDescription(u"Neu");  // replaces the earlier value in place
    members->Item(u"Address")->SetDescription(u"Anschrift");
    component->Save();

    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("Public Property Get Name() As String\r\n"
                         "Attribute Name.VB_Description = \"Der \"\"volle\"\" Name zweite Zeile\"\r\n"
                         "Attribute Name.VB_UserMemId = 0\r\n    Name = m_Name\r\n"),
              std::string::npos);
    // Name is now the default member, and the only one: Number's attribute is gone.
    EXPECT_NE(bytes.find("Public Property Get Number() As Long\r\nAttribute Number.VB_Description = \"Neu\"\r\n"
                         "    Number = m_Number\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("Attribute Address.VB_VarHelpID = -1\r\nAttribute Address.VB_VarDescription = \"Anschrift\"\r\n"),
              std::string::npos);

    component = FileComponent::LoadModule(path);
    EXPECT_EQ(component->Module()->GetMemberAttribute(u"Name", MemberAttribute::Description),
              u"\"Der \"\"volle\"\" Name zweite Zeile\"");
    EXPECT_EQ(component->Module()->GetMemberAttribute(u"NAME", MemberAttribute::UserMemId), u"0");
    EXPECT_EQ(component->Module()->CountOfLines(), 30);
}

TEST(CodeModule, AnEarlierValueOnAnotherProcedureOfTheMemberIsReplaced) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder,
                                       u"Property Get P()\nEnd Property\nProperty Let P(v)\n"
                                       u"Attribute P.VB_Description = \"old\"\nEnd Property\n")->Module();
    module->Members()->Item(u"P")->SetDescription(u"new");
    EXPECT_EQ(module->Serialize(), "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"Module\"\r\n"
                                   "Property Get P()\r\nAttribute P.VB_Description = \"new\"\r\nEnd Property\r\n"
                                   "Property Let P(v)\r\nEnd Property\r\n");
}

TEST(CodeModule, UnknownMembersRaiseError9) {
    ScratchFolder folder;
    const auto module =
        ModuleFromText(folder, u"Private Const K = 1\nPrivate m(1, n), b As Long\nSub A()\nEnd Sub\n")->Module();
    EXPECT_NO_THROW(module->Members()->Item(u"b"));  // after an array's bounds with a comma
    for (const char16_t* name : {u"K", u"Missing", u"", u"n"}) {
        try {
            module->Members()->Item(name);
            FAIL() << ToUtf8(name);
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::SubscriptOutOfRange);
        }
    }
}

TEST(CodeModule, FileLinesMapToShownLines) {
    const auto module = FileComponent::LoadModule(testing::FixturePath("Customer.cls"))->Module();
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 1}, {14, 1}, {15, 1}, {20, 6}, {21, 6}, {22, 7},
                                                           {29, 14}, {31, 15}, {32, 15}, {33, 16}, {500, 30}};
    for (const auto& [fileLine, shown] : cases) EXPECT_EQ(module->CodeLineOfFileLine(fileLine), shown) << fileLine;
}

}  // namespace
}  // namespace tavrolin::vbhost
