#include "lsp/PropertyActions.h"
#include "vbtext/Declarators.h"
#include "vbtext/Continuation.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

TEST(VariableStatement, ReadsEveryDeclaratorAndItsType) {
    using V = vbtext::DeclaredVariable;
    const struct {
        std::u16string statement;
        std::vector<vbtext::DeclaredVariable> variables;
    } cases[] = {
        {u"Private m_Count As Long", {V{u"m_Count", u"Long"}}},
        {u"Dim a, b As String ' two", {V{u"a", u"Variant", false, false, false, true}, V{u"b", u"String"}}},
        {u"Public x%, y&, z!, w#, c@, s$", {V{u"x", u"Integer"}, V{u"y", u"Long"}, V{u"z", u"Single"},
                                             V{u"w", u"Double"}, V{u"c", u"Currency"}, V{u"s", u"String"}}},
        {u"Private m_Items As New Collection", {V{u"m_Items", u"Collection", true}}},
        {u"Private WithEvents m_Form As Form", {V{u"m_Form", u"Form", false, true}}},
        {u"Private m_Rs As ADODB.Recordset", {V{u"m_Rs", u"ADODB.Recordset"}}},
        {u"Private m_Code As String * 8: Rem fixed", {V{u"m_Code", u"String"}}},
        {u"Private m_List(1 To 3) As Long", {V{u"m_List", u"Long", false, false, true}}},
        {u"Private Const A = 1", {}},
        {u"Private Declare Function F Lib \"k\" ()", {}},
        {u"Public Event Changed()", {}},
        {u"Private Type T", {}},
        {u"Private x% As Long", {}},
        {u"m_Count = 1", {}},
        // A name begins with an ASCII letter; further on, a character beyond ASCII is part of it.
        {u"Private \u00E9t\u00E9 As Long, b As Long", {}},
        {u"Private m_\u00E9t\u00E9 As Long", {V{u"m_\u00E9t\u00E9", u"Long"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(vbtext::ReadVariableStatement(c.statement), c.variables);
}

TEST(VariableStatement, JoinsContinuedLines) {
    EXPECT_TRUE(vbtext::EndsWithContinuation(u"Private a As Long, _  "));
    EXPECT_FALSE(vbtext::EndsWithContinuation(u"Private a_"));
    EXPECT_EQ(vbtext::JoinContinuedLines({u"Private a As Long, _", u"  b As Date"}), u"Private a As Long,   b As Date");
}

TEST(PropertyName, DropsTheMemberPrefix) {
    EXPECT_EQ(PropertyNameOf(u"m_Count"), u"Count");
    EXPECT_EQ(PropertyNameOf(u"mCount"), u"Count");
    EXPECT_EQ(PropertyNameOf(u"mcount"), u"mcount");
    EXPECT_EQ(PropertyNameOf(u"m_"), u"");
    EXPECT_EQ(PropertyNameOf(u"Total"), u"Total");
}

}  // namespace
}  // namespace tavrolin::lsp
