#include "base/Clipboard.h"
#include "core/Delivery.h"
#include "base/VbError.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/FileComponent.h"
#include "../vbhost/VbhostFixtures.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

using vbhost::FileComponent;
using vbhost::testing::ScratchFolder;

const std::u16string Declaration = u"' member variable for Count property\r\nPrivate m_Count As Long\r\n";
const std::u16string Init = u"m_Count = 0";
const std::u16string Procedures =
    u"\r\n' The Count property\r\n\r\nProperty Get Count() As Long\r\n\tCount = m_Count\r\nEnd Property\r\n\r\n";
// The shown lines of Procedures, as ShownText joins them.
const std::u16string ProcedureLines = u"\n' The Count property\n\nProperty Get Count() As Long\n\tCount = m_Count\nEnd Property\n\n";

std::u16string ShownText(vbide::CodeModule& module) {
    auto& file = dynamic_cast<vbhost::FileCodeModule&>(module);
    std::u16string text;
    for (std::int32_t i = 1; i <= file.CountOfLines(); ++i) text += file.Lines(i) + u"\n";
    return text;
}

std::u16string Unix(std::u16string text) {
    std::u16string out;
    for (char16_t c : text)
        if (c != u'\r') out += c;
    return out;
}

std::int32_t CaretLine(vbide::CodeModule& module) {
    std::int32_t sl = 0, sc = 0, el = 0, ec = 0;
    module.CodePane()->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sc, 1);
    EXPECT_EQ(el, sl);
    EXPECT_EQ(ec, 1);
    return sl;
}

class Delivery : public ::testing::Test {
protected:
    std::shared_ptr<FileComponent> Load(const std::u16string& text, const std::string& name = "Target.cls") {
        return FileComponent::LoadModule(folder_.Write(name, u"Attribute VB_Name = \"Target\"\n" + text));
    }
    static void SetCaret(const std::shared_ptr<FileComponent>& c, std::int32_t line) {
        c->CodeModule()->CodePane()->SetSelection(line, 1, line, 1);
    }
    ScratchFolder folder_;
};

TEST_F(Delivery, NewClassInitializeAfterTheDeclarationsAndProceduresAtTheCaret) {
    const auto c = Load(u"Option Explicit\n\nPrivate Sub Other()\nEnd Sub\n");
    SetCaret(c, 1);
    InsertIntoModule(c, Declaration, Init, Procedures, u"Count", {}, false);
    EXPECT_EQ(ShownText(*c->CodeModule()),
              u"Option Explicit\n' member variable for Count property\nPrivate m_Count As Long\n" + ProcedureLines +
                  u"\nPrivate Sub Class_Initialize()\n\tm_Count = 0\nEnd Sub\n\n\nPrivate Sub Other()\nEnd Sub\n");
    // Caret in the declarations section: the procedures follow the declaration directly, above
    // the event procedure just added there.
    EXPECT_EQ(CaretLine(*c->CodeModule()), 4);
    EXPECT_EQ(c->CodeModule()->ProcBodyLine(u"Class_Initialize", vbide::vbext_pk_Proc), 12);
}

TEST_F(Delivery, StatementGoesAboveTheEndSubOfTheExistingEventProcedure) {
    const auto c = Load(u"Option Explicit\n\nPrivate Sub Class_Initialize()\n\tSet m_Items = New Collection\nEnd Sub\n");
    InsertIntoModule(c, {}, Init, Procedures, u"Count", {}, false);
    EXPECT_NE(Unix(ShownText(*c->CodeModule())).find(u"\tSet m_Items = New Collection\n\tm_Count = 0\nEnd Sub\n"),
              std::u16string::npos);
}

TEST_F(Delivery, TheEventSearchMatchesCommentsInAnyCaseAndMayFindNoEndSub) {
    const auto quirk = Load(u"' calls SUB CLASS_INITIALIZEx later\nPrivate Sub A()\nEnd Sub\nPrivate Sub Class_Initialize()\nEnd Sub\n");
    InsertIntoModule(quirk, {}, Init, u"\r\n", u"Count", {}, false);
    EXPECT_EQ(ShownText(*quirk->CodeModule()), u"\n' calls SUB CLASS_INITIALIZEx later\nPrivate Sub A()\n\tm_Count = 0\n"
                                               u"End Sub\nPrivate Sub Class_Initialize()\nEnd Sub\n");

    const auto noEnd = Load(u"' Sub Class_Initialize is missing\nDim x\n");
    InsertIntoModule(noEnd, {}, Init, u"\r\n", u"Count", {}, false);
    EXPECT_EQ(ShownText(*noEnd->CodeModule()), u"' Sub Class_Initialize is missing\nDim x\n\tm_Count = 0\n\n");
}

TEST_F(Delivery, EachComponentTypeHasItsEventProcedure) {
    const std::pair<std::int32_t, const char16_t*> names[] = {
        {1, u"Class_Initialize"},           {2, u"Class_Initialize"},           {5, u"Form_Initialize"},
        {6, u"MDIForm_Initialize"},         {7, u"PropertyPage_Initialize"},    {8, u"UserControl_InitProperties"},
        {9, u"UserDocument_InitProperties"}, {11, u"Class_Initialize"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(InitEventName(type), name) << type;

    const auto control = Load(u"Option Explicit\n", "Target.ctl");
    InsertIntoModule(control, {}, Init, u"\r\n", u"Count", {}, false);
    EXPECT_NE(ShownText(*control->CodeModule()).find(u"Private Sub UserControl_InitProperties()\n\tm_Count = 0\n"),
              std::u16string::npos);
}

constexpr const char16_t* PropertyModule =
    u"Option Explicit\n"              // 1
    u"\n"                             // 2
    u"Public Property Get Name() As String\n"  // 3
    u"    Name = m_Name\n"            // 4
    u"End Property\n"                 // 5
    u"\n"                             // 6
    u"Public Property Let Name(ByVal v As String)\n"  // 7
    u"    m_Name = v\n"               // 8
    u"End Property\n"                 // 9
    u"\n"                             // 10
    u"Public Property Set Name(ByVal v As Object)\n"  // 11
    u"End Property\n"                 // 12
    u"\n"                             // 13
    u"Private Sub Other()\n"          // 14
    u"End Sub\n";                     // 15

TEST_F(Delivery, InsertionLineFollowsTheCaret) {
    struct Case {
        const char16_t* module;
        std::int32_t caret, expected;
        const char* what;
    };
    const Case cases[] = {
        {PropertyModule, 4, 14, "Get body followed by Let and Set: after the Set, past its separator"},
        {PropertyModule, 7, 2, "Let heading with its Get above: in front of the Get's block"},
        {PropertyModule, 6, 2, "blank line above the Let heading walks up as well"},
        {PropertyModule, 15, 17, "last procedure: past the end of the module"},
        {PropertyModule, 1, 2, "declarations section"},
        {u"Sub A()\n  x\nEnd Sub\n", 1, 1, "walk stops at line 1"},
        {u"Option Explicit\nDim a\n' trailing\n", 3, 3, "module without procedures"},
        {u"Sub A()\n  x\nEnd Sub\nSub B()\n  y\nEnd Sub\n", 2, 4, "adjacent next heading: in front of it"},
        {u"", 1, 1, "empty module"},
    };
    for (const Case& c : cases) {
        const auto component = Load(c.module);
        SetCaret(component, c.caret);
        EXPECT_EQ(ProcedureInsertionLine(*component->CodeModule()), c.expected) << c.what;
    }
}

TEST_F(Delivery, CaretStandsOnTheFirstInsertedLineAlsoAtTheEnd) {
    for (const std::int32_t caret : {4, 15}) {
        const auto c = Load(PropertyModule);
        SetCaret(c, caret);
        InsertIntoModule(c, {}, {}, Procedures, u"Count", {}, false);
        const std::int32_t line = CaretLine(*c->CodeModule());
        EXPECT_EQ(c->Module()->Lines(line), u"") << caret;
        EXPECT_EQ(c->Module()->Lines(line + 1), u"' The Count property");
        vbide::vbext_ProcKind kind{};
        EXPECT_EQ(c->CodeModule()->ProcOfLine(line + 3, kind), u"Count");
    }
}

TEST_F(Delivery, DescriptionAndDefaultMemberAreWrittenIntoTheFile) {
    const auto c = Load(PropertyModule);
    SetCaret(c, 4);
    InsertIntoModule(c, Declaration, Init, Procedures, u"Count", u"How many \"items\"\r\nthere are", true);
    c->Save();
    const std::string bytes = ReadFileBytes(c->Path());
    EXPECT_NE(bytes.find("Property Get Count() As Long\r\nAttribute Count.VB_Description = \"How many \"\"items\"\" there are\"\r\n"
                         "Attribute Count.VB_UserMemId = 0\r\n\tCount = m_Count\r\n"),
              std::string::npos);
    const auto reloaded = FileComponent::LoadModule(c->Path());
    EXPECT_EQ(reloaded->Module()->GetMemberAttribute(u"Count", vbhost::MemberAttribute::UserMemId), u"0");
}

TEST_F(Delivery, EmptyDescriptionAndNoDefaultLeaveTheAttributesAlone) {
    const auto c = Load(u"Property Get Count() As Long\nAttribute Count.VB_Description = \"kept\"\nEnd Property\n");
    InsertIntoModule(c, {}, {}, u"\r\n", u"Count", {}, false);
    EXPECT_NE(c->Module()->Serialize().find("Attribute Count.VB_Description = \"kept\"\r\nEnd Property"), std::string::npos);
    EXPECT_EQ(c->Module()->GetMemberAttribute(u"Count", vbhost::MemberAttribute::UserMemId), std::nullopt);
}

TEST_F(Delivery, FailuresPropagateAndKeepWhatWasDone) {
    try {
        InsertIntoModule(nullptr, Declaration, Init, Procedures, u"Count", {}, false);
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::ObjectVariableNotSet);
    }
    const auto c = Load(u"Option Explicit\n");
    EXPECT_THROW(InsertIntoModule(c, Declaration, {}, u"\r\nSub Other()\r\nEnd Sub\r\n", u"Count", u"text", false), VbError);
    EXPECT_EQ(c->CodeModule()->CountOfLines(), 6);  // the member Count does not exist, the text stays
}

class FakeClipboard : public Clipboard {
public:
    void Clear() override {
        log += "clear;";
        text.clear();
    }
    void SetText(const std::u16string& t) override {
        if (failSet) throw VbError(-2147221040, u"OpenClipboard Failed");
        log += "set;";
        text = t;
    }
    std::string log;
    std::u16string text = u"old";
    bool failSet = false;
};

TEST(Copy, ClearsThenSetsTheClipboardText) {
    FakeClipboard clipboard;
    CopyToClipboard(clipboard, {}, {}, Procedures);
    EXPECT_EQ(clipboard.log, "clear;set;");
    EXPECT_EQ(clipboard.text, Procedures);

    CopyToClipboard(clipboard, Declaration, Init, Procedures);
    EXPECT_EQ(clipboard.text.substr(0, 57), u"' NOTE: move next line of code into declaration section\r\n");

    FakeClipboard failing;
    failing.failSet = true;
    EXPECT_THROW(CopyToClipboard(failing, Declaration, Init, Procedures), VbError);
    EXPECT_EQ(failing.text, u"");  // left cleared
}

}  // namespace
}  // namespace tavrolin
