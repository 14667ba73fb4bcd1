#include "vbtext/Declarators.h"
#include "vbtext/Statements.h"

#include <gtest/gtest.h>

namespace tavrolin::vbtext {
namespace {

using V = DeclaredVariable;
using W = DeclarationWord;

TEST(Declarators, ReadEveryNameOfADeclarationStatement) {
    const struct {
        std::u16string_view statement;
        DeclarationWord word;
        bool isConst;
        std::vector<DeclaredVariable> names;
    } cases[] = {
        {u"Dim a, b As String", W::Dim, false, {V{u"a", u"Variant", false, false, false, true}, V{u"b", u"String"}}},
        {u"Global g As Long", W::Global, false, {V{u"g", u"Long"}}},
        {u"Static s&", W::Static, false, {V{u"s", u"Long"}}},
        {u"Private WithEvents m_Txt As TextBox, m_N As New Collection",
         W::Private, false, {V{u"m_Txt", u"TextBox", false, true}, V{u"m_N", u"Collection", true}}},
        // Parentheses with strings and commas inside them.
        {u"Private m_A(1 To 2, 3) As String, m_B$", W::Private, false,
         {V{u"m_A", u"String", false, false, true}, V{u"m_B", u"String"}}},
        {u"Const A = \"x, (y\", B% = (1 + 2) * 3 ' c", W::Const, true, {V{u"A", u"Variant", false, false, false, true}, V{u"B", u"Integer"}}},
        {u"Public Const Name As String = \"a:b\": Dim c", W::Public, true, {V{u"Name", u"String"}}},
        {u"Private Const Bad", W::Private, true, {}},
        {u"Public Sub Go()", W::None, false, {}},
        {u"Private Type TPoint", W::None, false, {}},
        {u"Dimension = 1", W::None, false, {}},
    };
    for (const auto& c : cases) {
        const Declaration declaration = ReadDeclaration(c.statement);
        const std::string text(c.statement.begin(), c.statement.end());
        EXPECT_EQ(declaration.word, c.word) << text;
        EXPECT_EQ(declaration.IsConst, c.isConst) << text;
        EXPECT_EQ(declaration.names, c.names) << text;
    }
    // Module-level variables only: no constants, no Static.
    EXPECT_TRUE(ReadVariableStatement(u"Private Const A = 1").empty());
    EXPECT_TRUE(ReadVariableStatement(u"Static s").empty());
    EXPECT_EQ(ReadVariableStatement(u"Private m_S(Len(\")\")) As Long").size(), 1u);
}

TEST(Statements, TypeAndEnumBlocksAndStatementsOfALine) {
    const struct {
        std::u16string_view statement;
        bool opens;
        bool isType, isPrivate;
        std::u16string_view name;
        bool alone;
    } cases[] = {
        {u"Private Type TPoint", true, true, true, u"TPoint", true},
        {u"Type TPoint ' a point", true, true, false, u"TPoint", true},
        {u"Public Enum Colour", true, false, false, u"Colour", true},
        {u"Type TPoint: x", true, true, false, u"TPoint", false},
        {u"Type As Long", false, false, false, u"", false},  // a member named Type
        {u"Private Type", false, false, false, u"", false},
        {u"Typed = 1", false, false, false, u"", false},
    };
    for (const auto& c : cases) {
        const auto block = ReadBlockStatement(c.statement);
        EXPECT_EQ(OpensTypeOrEnumBlock(c.statement), c.opens);
        ASSERT_EQ(block.has_value(), c.opens) << std::string(c.statement.begin(), c.statement.end());
        if (!block) continue;
        EXPECT_EQ(block->IsType, c.isType);
        EXPECT_EQ(block->IsPrivate, c.isPrivate);
        EXPECT_EQ(block->Name, c.name);
        EXPECT_EQ(block->Alone, c.alone);
    }
    EXPECT_TRUE(ClosesTypeOrEnumBlock(u"  End Type"));
    EXPECT_FALSE(ClosesTypeOrEnumBlock(u"End Sub"));
    EXPECT_EQ(StatementsOfLine(u"a = \":\": b = 1 ' c: d"), (std::vector<std::u16string_view>{u"a = \":\"", u" b = 1 "}));
    EXPECT_EQ(StatementsOfLine(u"a = 1: Rem b: c"), (std::vector<std::u16string_view>{u"a = 1"}));
    EXPECT_TRUE(IsDeftypeStatement(u"DefLng A-Z"));
}

}  // namespace
}  // namespace tavrolin::vbtext
