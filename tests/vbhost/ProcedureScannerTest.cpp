#include "base/VbError.h"
#include "base/Utf8.h"
#include "vbtext/LineEnds.h"
#include "platform/vbhost/FileComponent.h"
#include "vbtext/LineFacts.h"
#include "platform/vbhost/ProcedureIndex.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

namespace tavrolin::vbhost {

using namespace vbtext;
namespace {

using testing::FixturePath;
using testing::ModuleFromText;
using testing::ScratchFolder;

struct Expected {
    const char16_t* name;
    vbide::vbext_ProcKind kind;
    std::int32_t body, start, count;
};

// Headings in strings and comments, Rem, #If variants, Declare/Enum/Type, a continued heading,
// an unbalanced End Sub and a one-line procedure.
TEST(ProcedureScanner, FindsTheProceduresOfATrickyModule) {
    const auto module = FileComponent::LoadModule(FixturePath("sub/Tricky.bas"))->Module();
    EXPECT_EQ(module->CountOfLines(), 41);
    EXPECT_EQ(module->CountOfDeclarationLines(), 18);
    const Expected expected[] = {
        {u"Start", vbide::vbext_pk_Proc, 21, 19, 7},
        {u"Counter", vbide::vbext_pk_Proc, 28, 26, 6},
        {u"Trace", vbide::vbext_pk_Proc, 34, 32, 8},
        {u"Tail", vbide::vbext_pk_Proc, 40, 40, 2},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(module->ProcBodyLine(e.name, e.kind), e.body) << ToUtf8(e.name);
        EXPECT_EQ(module->ProcStartLine(e.name, e.kind), e.start) << ToUtf8(e.name);
        EXPECT_EQ(module->ProcCountLines(e.name, e.kind), e.count) << ToUtf8(e.name);
    }
    vbide::vbext_ProcKind kind = vbide::vbext_pk_Get;
    const std::pair<std::int32_t, const char16_t*> lines[] = {
        {0, u""}, {1, u""}, {5, u""}, {18, u""}, {19, u"Start"}, {22, u"Start"}, {25, u"Start"},
        {26, u"Counter"}, {36, u"Trace"}, {39, u"Trace"}, {40, u"Tail"}, {41, u"Tail"}, {42, u""},
    };
    for (const auto& [line, name] : lines) EXPECT_EQ(module->ProcOfLine(line, kind), name) << line;
}

TEST(ProcedureScanner, PropertyKindsAndBlocks) {
    const auto module = FileComponent::LoadModule(FixturePath("Customer.cls"))->Module();
    EXPECT_EQ(module->CountOfDeclarationLines(), 8);
    vbide::vbext_ProcKind kind{};
    EXPECT_EQ(module->ProcOfLine(9, kind), u"Class_Initialize");
    EXPECT_EQ(kind, vbide::vbext_pk_Proc);
    EXPECT_EQ(module->ProcOfLine(13, kind), u"Number");  // blank and comment above a heading join its block
    EXPECT_EQ(kind, vbide::vbext_pk_Get);
    EXPECT_EQ(module->ProcOfLine(19, kind), u"Number");
    EXPECT_EQ(kind, vbide::vbext_pk_Let);
    EXPECT_EQ(module->ProcStartLine(u"number", vbide::vbext_pk_Let), 18);
    EXPECT_EQ(module->ProcBodyLine(u"Name", vbide::vbext_pk_Let), 28);
    EXPECT_EQ(module->ProcCountLines(u"Name", vbide::vbext_pk_Let), 4);
}

TEST(ProcedureScanner, UnknownProceduresRaiseError35) {
    const auto module = FileComponent::LoadModule(FixturePath("Customer.cls"))->Module();
    for (const auto& [name, kind] : {std::pair{u"Missing", vbide::vbext_pk_Proc}, {u"Number", vbide::vbext_pk_Set},
                                     {u"Number", vbide::vbext_pk_Proc}}) {
        try {
            module->ProcStartLine(name, kind);
            FAIL() << ToUtf8(name);
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::SubOrFunctionNotDefined);
            EXPECT_EQ(error.Description(), u"Sub or Function not defined");
        }
    }
}

TEST(ProcedureScanner, DeclarationsOnlyAndLeadingProcedures) {
    ScratchFolder folder;
    const auto declarations = ModuleFromText(folder, u"Option Explicit\n\nPrivate x As Long\n' trailing\n\n")->Module();
    EXPECT_EQ(declarations->CountOfDeclarationLines(), 3);
    vbide::vbext_ProcKind kind{};
    EXPECT_EQ(declarations->ProcOfLine(5, kind), u"");

    const auto leading = ModuleFromText(folder, u"Sub A()\nEnd Sub\n' between\nFunction B() As Long\n")->Module();
    EXPECT_EQ(leading->CountOfDeclarationLines(), 0);
    EXPECT_EQ(leading->ProcStartLine(u"A", vbide::vbext_pk_Proc), 1);
    // B lacks its End: its block runs to the end of the module.
    EXPECT_EQ(leading->ProcStartLine(u"B", vbide::vbext_pk_Proc), 3);
    EXPECT_EQ(leading->ProcCountLines(u"B", vbide::vbext_pk_Proc), 2);
}

TEST(ProcedureScanner, AMissingEndStopsBeforeTheNextHeading) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"Sub A()\n  x = 1\n\n' about B\nSub B()\nEnd Sub\n")->Module();
    EXPECT_EQ(module->ProcCountLines(u"A", vbide::vbext_pk_Proc), 2);
    EXPECT_EQ(module->ProcStartLine(u"B", vbide::vbext_pk_Proc), 3);
}

TEST(ProcedureScanner, InsertedLinesKeepTheIndexCurrent) {
    ScratchFolder folder;
    const auto module = ModuleFromText(folder, u"Option Explicit\nSub A()\nEnd Sub\n")->Module();
    module->InsertLines(2, u"Dim y\r\nPublic Property Get P() As Long\r\nEnd Property\r\n");
    EXPECT_EQ(module->CountOfDeclarationLines(), 2);
    EXPECT_EQ(module->ProcBodyLine(u"P", vbide::vbext_pk_Get), 3);
    EXPECT_EQ(module->ProcStartLine(u"A", vbide::vbext_pk_Proc), 5);
}

}  // namespace
}  // namespace tavrolin::vbhost

namespace tavrolin::vbhost {

using namespace vbtext;
namespace {

using testing::Describe;

ModuleText TextOf(const std::u16string& code) {
    ModuleText module;
    module.InsertLines(0, SplitLines(code));
    return module;
}

// Updating the index after an insertion must give what a new scan gives, wherever the lines go.
// A line continues only where a blank comes before its last "_" (blanks may follow it); "a_"
// ends with a name.
TEST(ProcedureScanner, OnlyABlankAndAnUnderscoreContinueALine) {
    const struct {
        const char16_t* line;
        bool continues;
    } cases[] = {
        {u"  x = a_", false},   {u"  x = a__", false},  {u"  x = \"a\" & b1_", false},
        {u"  x = 1 _", true},   {u"  x = 1\t_", true}, {u"  x = 1 _  \t", true},
        {u"  x = a _", true},   {u"  x = a_ ", false},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.line));
        const std::u16string line = c.line;
        EXPECT_EQ(EndsWithContinuation(ToUtf8(line)), c.continues);
        // Continued, the heading below is part of the statement: no procedure starts there.
        const auto module = ModuleFromText(folder, line + u"\nSub B()\nEnd Sub\n")->Module();
        vbide::vbext_ProcKind kind{};
        EXPECT_EQ(module->ProcOfLine(2, kind), c.continues ? u"" : u"B");
        EXPECT_EQ(module->CountOfDeclarationLines(), c.continues ? 3 : 1);
    }
}

TEST(ProcedureScanner, UpdatesAfterInsertionMatchANewScan) {
    const char16_t* modules[] = {
        u"",
        u"Option Explicit\r\nDim a\r\n\r\n' c\r\nSub A()\r\n  x\r\nEnd Sub\r\n\r\nProperty Get P()\r\nEnd Property\r\n' tail\r\n",
        u"' only a comment\r\n\r\nPrivate x As Long\r\n",
        u"Sub A(ByVal a, _\r\n  b)\r\nEnd Sub\r\nFunction F(): End Function\r\nEnd Sub\r\n",
        u"Sub Open()\r\n  x\r\n",
        u"#If A Then\r\nSub A()\r\n#End If\r\nEnd Sub\r\n",
        u"Private Type T\r\n  sUB As Long\r\nEnd Type\r\nEnum E\r\n  X\r\nEnd Enum\r\nSub A()\r\nEnd Sub\r\n",
    };
    const char16_t* inserts[] = {
        u"' member\r\nPrivate m_X As Long\r\n",
        u"\tm_X = 0",
        u"\r\nPrivate Sub Class_Initialize()\r\n\tm_X = 0\r\nEnd Sub\r\n\r\n",
        u"\r\n' X\r\n\r\nProperty Get X() As Long\r\n\tX = m_X\r\nEnd Property\r\n\r\nProperty Let X(ByVal v As Long)\r\nEnd Property\r\n\r\n",
        u"End Sub",
        u"Sub Unclosed()",
        u"Dim q _",
        u"\r\n\r\n",
        u"Private Type P\r\n\tsUB As Long\r\nEnd Type",
        u"\tFunction As Long",
    };
    int updated = 0;
    for (const char16_t* code : modules) {
        const std::size_t lines = TextOf(code).LineCount();
        for (const char16_t* insert : inserts) {
            for (std::size_t at = 0; at <= lines; ++at) {
                ModuleText module = TextOf(code);
                ProcedureIndex index;
                index.Build(module);
                const auto added = SplitLines(insert);
                module.InsertLines(at, added);
                if (!index.LinesInserted(module, static_cast<std::int32_t>(at + 1), static_cast<std::int32_t>(added.size())))
                    continue;
                ++updated;
                ProcedureIndex fresh;
                fresh.Build(module);
                EXPECT_EQ(Describe(index), Describe(fresh)) << ToUtf8(code) << "\n+ at " << at << ": " << ToUtf8(insert);
            }
        }
    }
    EXPECT_GT(updated, 60);
}

}  // namespace
}  // namespace tavrolin::vbhost

namespace tavrolin::vbhost {

using namespace vbtext;
namespace {

// Lines of Type and Enum blocks are members, whatever word they begin with; a heading needs a
// procedure name after its keyword; an End statement may be followed by a comment.
TEST(ProcedureScanner, TypeAndEnumMembersAreDeclarationsAndEndsEndProcedures) {
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Option Explicit\r\nPrivate Type SortStack\r\n    sLB As Long\r\n    sUB As Long\r\nEnd Type\r\n\r\n"
         u"Public Sub Sort()\r\nEnd Sub\r\n",
         "decl 5: Sort/0 6-7-7-8-8"},
        {u"Type T\r\n  Function As Long\r\n  Property As Long\r\n  Static As Long\r\nEnd Type\r\nSub A()\r\nEnd Sub\r\n",
         "decl 5: A/0 6-6-6-7-7"},
        {u"Public Enum Kinds\r\n  Sub_ = 1\r\n  End Sub\r\nEnd Enum ' done\r\nFunction F()\r\nEnd Function\r\n",
         "decl 4: F/0 5-5-5-6-6"},
        {u"Sub As Long\r\nFunction As Long\r\n", "decl 2:"},
        // A Type without its End stops before the next procedure.
        {u"Private Type Open\r\n  a As Long\r\n\r\nPrivate Sub B()\r\nEnd Sub\r\n", "decl 2: B/0 3-4-4-5-5"},
        // An End with a comment after it still ends its procedure.
        {u"Sub A()\r\nEnd Sub ' done\r\nFunction B()\r\nEnd Function: ' also\r\n", "decl 0: A/0 1-1-1-2-2 B/0 3-3-3-4-4"},
        // Type is no block inside a procedure.
        {u"Sub A()\r\n  Type = 1\r\nEnd Sub\r\n", "decl 0: A/0 1-1-1-3-3"},
    };
    for (const auto& [code, expected] : cases) {
        ModuleText module = TextOf(code);
        ProcedureIndex index;
        index.Build(module);
        EXPECT_EQ(Describe(index), expected) << ToUtf8(code);
    }
}

}  // namespace
}  // namespace tavrolin::vbhost
