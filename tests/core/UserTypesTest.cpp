#include "core/UserTypes.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(UserTypeDeclarations, ReadsEachTypeStatementWithItsScope) {
    const std::u16string lines =
        u"Option Explicit\r\n"
        u"Public Type TPoint\r\n"
        u"    X As Single\r\n"
        u"End Type\r\n"
        u"Private Type TSecret ' only here\r\n"
        u"End Type\r\n"
        u"  type tPlain\r\n"
        u"End Type\r\n"
        u"Private _\r\n"
        u"   Type TContinued\r\n"
        u"End Type\r\n"
        u"Private TypeName As Long\r\n"    // a variable
        u"Public Type_ As Long\r\n"        // a variable
        u"Dim Kind As Type\r\n"
        u"' Type TComment\r\n"
        u"Private Type TIndexed(3)\r\n"   // not a name on its own
        u"Public Enum Type\r\n"
        u"End Enum\r\n"
        u"Public Type TLast";
    const std::vector<UserTypeDeclaration> expected{{u"TPoint", false},    {u"TSecret", true}, {u"tPlain", false},
                                                    {u"TContinued", true}, {u"TLast", false}};
    EXPECT_EQ(UserTypeDeclarations(lines), expected);
    EXPECT_TRUE(UserTypeDeclarations(u"").empty());
}

}  // namespace
}  // namespace tavrolin
