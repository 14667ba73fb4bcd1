#include "base/Clipboard.h"
#include "core/Delivery.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "core/ModuleQueries.h"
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
        return FileComponent::LoadModule(folder_.Write(name, vbhost::testing::ModuleHeader(name, u"Target") + text));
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

std::u16string Repeated(const std::u16string& line, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Lines that are exactly the heading a new event procedure gets.
int NewEventHeadings(vbhost::FileCodeModule& module, const std::u16string& heading) {
    int count = 0;
    for (std::int32_t i = 1; i <= module.CountOfLines(); ++i) count += module.Lines(i) == heading;
    return count;
}

TEST_F(Delivery, TheStatementGoesIntoTheProcedureThatIsTheInitializeEvent) {
    const std::u16string farBelow = Repeated(u"' filler\n", 100000);
    const std::u16string longBody = Repeated(u"    n = n + 1\n", 100000);
    struct Case {
        std::u16string module;
        const char16_t* above;  // the line above the statement
        std::optional<std::u16string> below;  // the line below it; none at the module's end
        bool created;           // a new Class_Initialize was added
        const char* what;
    };
    const Case cases[] = {
        {u"Private Sub Class_InitializeDefaults()\nEnd Sub\n", u"Private Sub Class_Initialize()", u"End Sub", true,
         "a longer name is another procedure"},
        {u"' calls SUB CLASS_INITIALIZE later\nPrivate Sub A()\nEnd Sub\nPrivate Sub Class_Initialize()\nEnd Sub\n",
         u"Private Sub Class_Initialize()", u"End Sub", false, "a comment naming it is no procedure"},
        {u"private sub class_initialize()\n    n = 1\nend sub\n", u"    n = 1", u"end sub", false,
         "names compare without regard to case"},
        {u"Private Sub _\n    Class_Initialize()\n    n = 1\nEnd Sub\n", u"    n = 1", u"End Sub", false,
         "a continued heading"},
        {u"Private Sub Class_Initialize()\n    ' End Sub follows\n    s = \"End Sub\"\nEnd Sub  ' done\n",
         u"    s = \"End Sub\"", u"End Sub  ' done", false, "End Sub in a comment or a string is no End"},
        {u"Dim n\n" + farBelow + u"Private Sub Class_Initialize()\n    n = 1\nEnd Sub\n", u"    n = 1", u"End Sub",
         false, "a heading below line 99,999"},
        {u"Private Sub Class_Initialize()\n" + longBody + u"End Sub\n", u"    n = n + 1", u"End Sub", false,
         "an End Sub below line 99,999"},
        {u"Private Sub Class_Initialize()\n    n = 1\n" + Repeated(u" ", 1000) + u"End Sub", u"    n = 1",
         Repeated(u" ", 1000) + u"End Sub", false, "an End Sub beyond column 999 on the last line"},
        {u"Private Sub Class_Initialize()\n    n = 1\n\n' B\nPrivate Sub B()\nEnd Sub\n", u"    n = 1", u"", false,
         "cut off by the next heading: the last line of its body"},
        {u"' Sub Class_Initialize is missing\nDim n\nPrivate Sub Class_Initialize()\n    n = 1\n", u"    n = 1",
         std::nullopt, false, "cut off by the module's end: the module's last line"},
    };
    const std::u16string heading = u"Private Sub Class_Initialize()";
    for (const Case& c : cases) {
        const auto component = Load(c.module);
        auto& module = *component->Module();
        const int headingsBefore = NewEventHeadings(module, heading);
        SetCaret(component, module.CountOfLines());
        InsertIntoModule(component, {}, Init, u"\r\n", u"Count", {}, false);

        std::int32_t line = 1;
        while (line <= module.CountOfLines() && module.Lines(line) != u"\tm_Count = 0") ++line;
        ASSERT_LE(line, module.CountOfLines()) << c.what;
        EXPECT_EQ(module.Lines(line - 1), c.above) << c.what;
        if (c.below) EXPECT_EQ(module.Lines(line + 1), *c.below) << c.what;
        else EXPECT_EQ(line, module.CountOfLines() - 1) << c.what;  // the blank procedure text follows
        vbide::vbext_ProcKind kind{};
        EXPECT_EQ(ToLowerAscii(module.ProcOfLine(line, kind)), u"class_initialize") << c.what;
        EXPECT_EQ(NewEventHeadings(module, heading) - headingsBefore, c.created ? 1 : 0) << c.what;
    }
}

TEST_F(Delivery, EachComponentTypeHasItsEventProcedure) {
    const std::pair<std::int32_t, const char16_t*> names[] = {
        {1, u"Class_Initialize"},           {2, u"Class_Initialize"},        {5, u"Form_Initialize"},
        {6, u"MDIForm_Initialize"},         {7, u"PropertyPage_Initialize"}, {8, u"UserControl_Initialize"},
        {9, u"UserDocument_Initialize"},    {11, u"Class_Initialize"},
    };
    for (const auto& [type, name] : names) EXPECT_EQ(InitEventName(type), name) << type;

    // A user control's InitProperties runs only for a new instance, not for one read back from
    // its container: it is not where the member variable is initialised.
    const auto control = Load(u"Option Explicit\n\nPrivate Sub UserControl_InitProperties()\nEnd Sub\n", "Target.ctl");
    InsertIntoModule(control, {}, Init, u"\r\n", u"Count", {}, false);
    EXPECT_NE(ShownText(*control->CodeModule()).find(u"Private Sub UserControl_Initialize()\n\tm_Count = 0\n"),
              std::u16string::npos);
    EXPECT_NE(ShownText(*control->CodeModule()).find(u"Private Sub UserControl_InitProperties()\nEnd Sub\n"),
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
        {u"Sub A()\n  x\nEnd Sub\n' about B\n' and more\nSub B()\nEnd Sub\n", 2, 4,
         "a comment right after the End stays with the procedure below it"},
        {u"Sub A()\n  x\nEnd Sub\n\n' about B\nSub B()\nEnd Sub\n", 2, 5, "past the blank separator only"},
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

PropertyRequest CountRequest(PropertyKind kind = PropertyKind::ReadWrite) {
    PropertyRequest request;
    request.Name = u"Count";
    request.MemberVariable = u"m_Count";
    request.InitValue = u"0";
    request.DataType = u"Long";
    request.Kind = kind;
    request.Description = u"How many";
    return request;
}

TEST_F(Delivery, InsertRefusesAPropertyWhoseProceduresTheModuleHasAndChangesNothing) {
    struct Case {
        const char16_t* module;
        PropertyKind kind;
        std::int16_t objectState;
        const char16_t* refusal;  // nullptr: inserted
    };
    const Case cases[] = {
        {u"Public Property Get count() As Long\nEnd Property\n", PropertyKind::ReadWrite, 0,
         u"Target already has Property Get Count: choose another property name"},
        {u"Property Get Count()\nEnd Property\nProperty Let Count(v)\nEnd Property\n", PropertyKind::ReadWrite, 0,
         u"Target already has Property Get Count and Property Let Count: choose another property name"},
        {u"Property Set Count(v)\nEnd Property\n", PropertyKind::WriteOnly, 1,
         u"Target already has Property Set Count: choose another property name"},
        {u"Private Sub _\n  Count()\nEnd Sub\nProperty _\n Let Count(v)\nEnd Property\n", PropertyKind::ReadWrite, 0,
         u"Target already has Property Let Count: choose another property name"},
        {u"Property Let Count(v)\nEnd Property\n", PropertyKind::ReadOnly, 0, nullptr},
        {u"Property Get Count()\nEnd Property\n", PropertyKind::WriteOnly, 0, nullptr},
        {u"' Property Get Count()\nProperty Get CountAll()\nEnd Property\n", PropertyKind::ReadWrite, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto component = Load(c.module);
        const std::string before = component->Module()->Serialize();
        PropertyRequest request = CountRequest(c.kind);
        request.ObjectState = c.objectState;
        const auto refusal = InsertProperty(component, request);
        if (!c.refusal) {
            EXPECT_FALSE(refusal) << ToUtf8(c.module);
            EXPECT_NE(component->Module()->Serialize(), before);
            continue;
        }
        ASSERT_TRUE(refusal) << ToUtf8(c.module);
        EXPECT_EQ(refusal->Message, c.refusal);
        EXPECT_EQ(refusal->Field, RequestField::Name);
        EXPECT_EQ(component->Module()->Serialize(), before);
    }
}

TEST_F(Delivery, AnEventProcedureWhoseEndSharesALineWithItsHeadingOrAContinuationIsRefused) {
    const char16_t* refused[] = {
        u"Private Sub Class_Initialize(): n = 1: End Sub\n",
        u"Private Sub _\n    Class_Initialize(): End Sub\n",
        u"Private Sub Class_Initialize()\n    n = 1 + _\n        2: End Sub\n",
        // The continuation mark with blanks after it, and after a tab.
        u"Private Sub Class_Initialize()\n    n = 1 + _  \n        2: End Sub\n",
        u"Private Sub Class_Initialize()\n    n = 1 +\t_\n        2: End Sub\n",
    };
    for (const char16_t* text : refused) {
        const auto component = Load(text);
        const std::string before = component->Module()->Serialize();
        const auto refusal = InsertProperty(component, CountRequest());
        ASSERT_TRUE(refusal) << ToUtf8(text);
        EXPECT_EQ(refusal->Message, u"Target: the End Sub of Class_Initialize shares a line with other code; put it on "
                                    u"a line of its own, then insert again");
        EXPECT_THROW(InsertIntoModule(component, Declaration, Init, Procedures, u"Count", {}, false), VbError);
        EXPECT_EQ(component->Module()->Serialize(), before);
    }
    // Code before the End on its own line: the statement goes in front of that line.
    const auto shared = Load(u"Private Sub Class_Initialize()\n    n = 1: End Sub\n");
    EXPECT_FALSE(InsertProperty(shared, CountRequest()));
    EXPECT_NE(ShownText(*shared->CodeModule()).find(u"Private Sub Class_Initialize()\n\tm_Count = 0\n    n = 1: End Sub\n"),
              std::u16string::npos);
}

TEST_F(Delivery, AMemberVariableTheModuleDeclaresIsUsedAsItIs) {
    const auto c = Load(u"Option Explicit\nPrivate m_count As long ' kept\n\nPrivate Sub Other()\nEnd Sub\n");
    SetCaret(c, 1);
    EXPECT_FALSE(InsertProperty(c, CountRequest()));
    const std::u16string text = ShownText(*c->CodeModule());
    EXPECT_EQ(text.find(u"' member variable for Count"), std::u16string::npos) << ToUtf8(text);
    EXPECT_EQ(text.find(u"Private m_Count"), std::u16string::npos);
    EXPECT_NE(text.find(u"Option Explicit\nPrivate m_count As long ' kept\n\n' How many\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"Private Sub Class_Initialize()\n\tm_Count = 0\nEnd Sub\n"), std::u16string::npos);
    EXPECT_NE(text.find(u"\tm_Count = newValue\n"), std::u16string::npos);
}

TEST_F(Delivery, AMemberVariableOfAnotherTypeIsRefusedBeforeAnyChange) {
    const auto c = Load(u"Option Explicit\nPrivate Type Pair\n    m_Count As String\nEnd Type\n"
                        u"Private m_Other As Long: Private _\n    m_Count As String ' the count\n\nPrivate Sub Other()\nEnd Sub\n");
    const std::string before = c->Module()->Serialize();
    const auto refusal = InsertProperty(c, CountRequest());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->Field, RequestField::MemberVariable);
    EXPECT_EQ(refusal->Message, u"m_Count is declared As String in Target, not As Long: choose another member variable or "
                                u"data type");
    EXPECT_EQ(c->Module()->Serialize(), before);

    // A field of a Type of that name and a variable inside a procedure are no member variables.
    const auto fields = Load(u"Private Type Pair\n    m_Count As String\nEnd Type\nSub S()\n    Dim m_Count As String\nEnd Sub\n");
    EXPECT_FALSE(DeclarationsOfMemberVariable(*fields->CodeModule(), u"m_Count").Variables.size());
    EXPECT_FALSE(InsertProperty(fields, CountRequest()));
}

TEST(ModuleVariables, DeclaredAtModuleLevelIsAVariableStatementOutsideAnyProcedure) {
    ScratchFolder folder;
    const std::pair<const char16_t*, bool> cases[] = {
        {u"Private m_Count As Long\n", true},
        {u"Dim a As String, M_COUNT(1 To 3) As Long\n", true},
        {u"Public WithEvents m_Count As Timer\n", true},
        {u"Dim a As Long: Private m_Count As Long ' the second statement\n", true},
        {u"Private m_Counter As Long\n", false},
        {u"Private Const m_Count = 1\n", false},
        {u"' Private m_Count As Long\n", false},
        {u"Sub S()\n    Dim m_Count As Long\nEnd Sub\n", false},
        {u"Private Sub m_Count()\nEnd Sub\n", false},
    };
    for (const auto& [text, declared] : cases) {
        const auto component = FileComponent::LoadModule(folder.Write("Vars.cls", vbhost::testing::ModuleHeader("Vars.cls", u"Vars") + text));
        EXPECT_EQ(IsModuleVariableDeclared(*component->CodeModule(), u"m_Count"), declared) << ToUtf8(text);
    }
}

TEST_F(Delivery, TheNewDefaultMemberIsTheOnlyOneAndFormsTakeNone) {
    const auto c = Load(u"Property Get Items() As Collection\nAttribute Items.VB_UserMemId = 0\nEnd Property\n"
                        u"Public Value As Long\nAttribute Value.VB_VarUserMemId = 0\n"
                        u"Property Get Item()\nAttribute Item.VB_UserMemId = -4\nEnd Property\n");
    PropertyRequest request = CountRequest();
    request.DefaultMember = true;
    EXPECT_FALSE(InsertProperty(c, request));
    const std::string file = c->Module()->Serialize();
    EXPECT_NE(file.find("Attribute Count.VB_UserMemId = 0\r\n"), std::string::npos);
    EXPECT_EQ(file.find("Items.VB_UserMemId"), std::string::npos);
    EXPECT_EQ(file.find("VB_VarUserMemId"), std::string::npos);
    EXPECT_NE(file.find("Attribute Item.VB_UserMemId = -4\r\n"), std::string::npos);  // not the default member

    struct Case {
        const char* file;
        bool defaultMember;
        const char16_t* refusal;
        RequestField field;
    };
    const Case refused[] = {
        {"Target.frm", true, u"Target is a form: it takes no default property", RequestField::DefaultMember},
        {"Target.bas", false,
         u"Target is a standard module: Insert writes into class modules, forms, property pages, user controls and "
         u"user documents",
         RequestField::Target},
    };
    for (const Case& r : refused) {
        const auto component = Load(u"Option Explicit\n", r.file);
        request.DefaultMember = r.defaultMember;
        const auto refusal = InsertProperty(component, request);
        ASSERT_TRUE(refusal) << r.file;
        EXPECT_EQ(refusal->Message, r.refusal);
        EXPECT_EQ(refusal->Field, r.field);
        EXPECT_EQ(component->CodeModule()->CountOfLines(), 1);
    }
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
