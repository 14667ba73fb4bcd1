#include "base/Utf8.h"
#include "core/MemberVariableType.h"
#include "vbtext/Declarators.h"
#include "vbtext/Statements.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

// The member variable m_X as the statements declare it, against the requested type.
TEST(OtherDeclaredType, RefusesOnlyWhatIsSurelyAnotherType) {
    const struct {
        std::vector<std::u16string> statements;
        std::u16string requested;
        std::optional<std::u16string> other;
    } cases[] = {
        {{u"Private m_X As String"}, u"Long", u"String"},
        {{u"Private m_X As Long"}, u"long", std::nullopt},
        {{u"Private m_X As LONG"}, u"Long", std::nullopt},
        {{u"Dim m_X"}, u"Variant", std::nullopt},
        {{u"Dim m_X"}, u"Long", u"Variant"},
        {{u"Dim m_X", u"DefLng M"}, u"Long", std::nullopt},     // a Deftype may give it any type
        {{u"Dim m_X$"}, u"String", std::nullopt},
        {{u"Dim m_X$", u"DefLng M"}, u"Long", u"String"},       // a type character wins over Deftype
        {{u"Private m_X As New Collection"}, u"Collection", std::nullopt},
        {{u"Private m_X As New Collection"}, u"CBook", u"Collection"},
        {{u"Private m_X(1 To 3) As Long"}, u"Long", std::nullopt},  // the element type
        {{u"Private WithEvents m_X As CBook"}, u"cbook", std::nullopt},
        {{u"Private m_X As ADODB.Recordset"}, u"Recordset", std::nullopt},
        {{u"Private m_X As String * 8"}, u"String", std::nullopt},
        {{u"Private m_X As Variant"}, u"Long", u"Variant"},
        {{u"Private m_X As Long", u"Private m_X As String"}, u"String", std::nullopt},  // #If branches
        {{}, u"Long", std::nullopt},
    };
    for (const auto& c : cases) {
        MemberVariableDeclarations declarations;
        for (const std::u16string& statement : c.statements) {
            declarations.Deftype = declarations.Deftype || vbtext::IsDeftypeStatement(statement);
            for (vbtext::DeclaredVariable& variable : vbtext::ReadVariableStatement(statement))
                if (variable.Name == u"m_X") declarations.Variables.push_back(std::move(variable));
        }
        EXPECT_EQ(OtherDeclaredType(declarations, c.requested), c.other)
            << (c.statements.empty() ? "" : ToUtf8(c.statements.front())) << " / " << ToUtf8(c.requested);
    }
}

TEST(StatementsOfLine, SplitsAtColonsOutsideStringsUpToAComment) {
    using Views = std::vector<std::u16string_view>;
    EXPECT_EQ(vbtext::StatementsOfLine(u"Dim a As Long: Dim b As String"), (Views{u"Dim a As Long", u" Dim b As String"}));
    EXPECT_EQ(vbtext::StatementsOfLine(u"Const C = \"a:b\" ' c: d"), (Views{u"Const C = \"a:b\" "}));
    EXPECT_EQ(vbtext::StatementsOfLine(u"Dim a: Rem Dim b As Long: x"), (Views{u"Dim a"}));
    EXPECT_TRUE(vbtext::OpensTypeOrEnumBlock(u"Private Type T"));
    EXPECT_TRUE(vbtext::OpensTypeOrEnumBlock(u"enum E"));
    EXPECT_FALSE(vbtext::OpensTypeOrEnumBlock(u"Private Typed As Long"));
    EXPECT_TRUE(vbtext::ClosesTypeOrEnumBlock(u"  End  Type ' t"));
    EXPECT_FALSE(vbtext::ClosesTypeOrEnumBlock(u"End Sub"));
}

}  // namespace
}  // namespace tavrolin
