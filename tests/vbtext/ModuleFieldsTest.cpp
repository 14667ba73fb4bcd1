/*
 * Checks the readers of declarations. Module fields are read from whole lines, each with the place
 * of its statement and of its own name; identifier uses are read from one line, with their
 * offsets. Procedure headings give their kind, scope, name, parameters and return type, and the
 * locals of a procedure are listed from its lines.
 */
#include "vbtext/ModuleFields.h"
#include "vbtext/ProcedureHeadings.h"

#include <gtest/gtest.h>

namespace tavrolin::vbtext {
namespace {

// The member X of the Type and the Sub heading are in the lines but must not be among the fields.
TEST(ModuleFields, ReadEachFieldWithItsStatementAndPlace) {
    const std::vector<std::u16string> lines{
        u"Option Explicit",
        u"Private Type TPoint",
        u"    X As Long",
        u"End Type",
        u"Private m_A As Long, _",
        u"    m_B$ ' both",
        u"Public Const MAX As Long = 3: Dim m_C",
        u"Private Sub NotAField()",
    };
    const std::vector<ModuleField> fields = ReadModuleFields(lines);
    struct Expected {
        std::u16string name;
        DeclarationWord word;
        bool isConst;
        // Lines and columns count from 0. The line is where the statement begins, and the name's
        // line can be a later one when the statement is continued.
        std::size_t line, lineCount, nameLine, nameColumn, namesInStatement;
        bool sharesLine;
        std::u16string comment;
    };
    const Expected expected[] = {
        {u"m_A", DeclarationWord::Private, false, 4, 2, 4, 8, 2, false, u"' both"},
        {u"m_B", DeclarationWord::Private, false, 4, 2, 5, 4, 2, false, u"' both"},
        {u"MAX", DeclarationWord::Public, true, 6, 1, 6, 13, 1, true, u""},
        {u"m_C", DeclarationWord::Dim, false, 6, 1, 6, 34, 1, true, u""},
    };
    // Ends the test on a wrong count, since the loop reads both lists by one index.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const ModuleField& f = fields[i];
        const Expected& e = expected[i];
        EXPECT_EQ(f.Variable.Name, e.name);
        EXPECT_EQ(f.Word, e.word) << i;
        EXPECT_EQ(f.IsConst, e.isConst) << i;
        EXPECT_EQ(f.Line, e.line) << i;
        EXPECT_EQ(f.LineCount, e.lineCount) << i;
        EXPECT_EQ(f.NameLine, e.nameLine) << i;
        EXPECT_EQ(f.NameColumn, e.nameColumn) << i;
        EXPECT_EQ(f.NamesInStatement, e.namesInStatement) << i;
        EXPECT_EQ(f.SharesLine, e.sharesLine) << i;
        EXPECT_EQ(f.Comment, e.comment) << i;
    }
}

TEST(ModuleFields, IdentifierUsesLeaveOutStringsCommentsMembersAndNamedArguments) {
    struct Case {
        std::u16string_view line;
        // The offset is that of the use as written: [m_V] is at 9, its opening bracket, though the
        // name comes without brackets. A type suffix is dropped too, and the letter case is kept.
        std::vector<std::pair<std::size_t, std::u16string_view>> uses;  // offset, name
        // Runs parallel to the uses: true for a name that For, For Each or Next controls.
        std::vector<bool> control;
    };
    const Case cases[] = {
        {u"m_A = m_a& + \"m_A\" ' m_A", {{0, u"m_A"}, {6, u"m_a"}}, {false, false}},
        {u"x.m_A = Me!m_A: Go m_A:=1", {{0, u"x"}, {16, u"Go"}}, {false, false}},
        {u"For m_I = 1 To 3: Next m_I", {{4, u"m_I"}, {23, u"m_I"}}, {true, true}},
        {u"For Each [m_V] In c", {{9, u"m_V"}, {18, u"c"}}, {true, false}},
    };
    for (const Case& c : cases) {
        const std::vector<NameUse> uses = IdentifierUses(c.line);
        ASSERT_EQ(uses.size(), c.uses.size()) << std::string(c.line.begin(), c.line.end());
        for (std::size_t i = 0; i < uses.size(); ++i) {
            EXPECT_EQ(uses[i].Offset, c.uses[i].first);
            EXPECT_EQ(uses[i].Name, c.uses[i].second);
            EXPECT_EQ(uses[i].ControlVariable, c.control[i]);
        }
    }
}

TEST(ProcedureHeadings, ReadKindNameParametersAndTypeAndTheLocalsOfAProcedure) {
    const auto heading = ReadProcedureHeading(
        u"Public Function Area(ByVal Scale As Double, Optional ByRef Unit$ = \"m, cm\", ParamArray Rest()) As Double ' c");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Kind, HeadingKind::Function);
    EXPECT_EQ(heading->Scope, u"Public");
    EXPECT_EQ(heading->Name, u"Area");
    // The comma inside the default "m, cm" must not split a parameter, or there would be four.
    ASSERT_EQ(heading->Parameters.size(), 3u);
    EXPECT_EQ(heading->Parameters[0].Text, u"ByVal Scale As Double");
    EXPECT_EQ(heading->Parameters[1].Name, u"Unit");
    EXPECT_EQ(heading->Parameters[2].Name, u"Rest");
    EXPECT_EQ(heading->ReturnType, u"Double");

    const auto let = ReadProcedureHeading(u"Private Property Let Size(RHS As Long)");
    ASSERT_TRUE(let);
    EXPECT_EQ(let->Kind, HeadingKind::PropertyLet);
    EXPECT_EQ(let->ReturnType, u"");
    // Sub followed by As is a name with a type, not a heading.
    EXPECT_FALSE(ReadProcedureHeading(u"Sub As Long"));
    EXPECT_FALSE(ReadProcedureHeading(u"Dim Sub1 As Long"));

    // Names come in the order they are declared, parameters first, and statements after a colon
    // are read too. The ReDim of g adds no name.
    EXPECT_EQ(LocalNames({u"Sub Go(ByVal a As Long, b)", u"    Dim c As Long, d: Static e", u"    Const F = 1",
                          u"    ReDim g(3)"}),
              (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e", u"F"}));
}

}  // namespace
}  // namespace tavrolin::vbtext
