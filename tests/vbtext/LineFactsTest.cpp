/*
 * Checks how a single line of VB source is classified. Each table row gives a line and the facts
 * expected of it: the heading kind and name, the end statement, the block it opens and whether it
 * is a comment. Single checks after the table cover directives, blank lines and the continuation
 * mark.
 */
#include "vbtext/LineFacts.h"

#include <gtest/gtest.h>

namespace tavrolin::vbtext {
namespace {

TEST(LineFacts, EachStatementLineIsClassifiedByItsWords) {
    using H = HeadingKind;
    using E = EndKind;
    using B = DeclarationBlock;
    // A heading and an end can stand in one line, as in the Property Set row. Words in quotes or
    // after an apostrophe do not count, and "End Sub x" is no end because a word follows it.
    const struct {
        std::string_view line;
        HeadingKind heading;
        std::string_view name;
        EndKind end;
        DeclarationBlock opens;
        bool comment;
    } cases[] = {
        {"Public Sub Go(ByVal x As Long)", H::Sub, "Go", E::None, B::None, false},
        {"Private Static Function F() As Long", H::Function, "F", E::None, B::None, false},
        {"Friend Property Let [Name](v As String)", H::PropertyLet, "Name", E::None, B::None, false},
        {"Property Set Box(v As Object): End Property", H::PropertySet, "Box", E::Property, B::None, false},
        {"  End Sub ' done", H::None, "", E::Sub, B::None, false},
        {"End Sub x", H::None, "", E::None, B::None, false},
        {"x = \"End Sub\": End Function", H::None, "", E::Function, B::None, false},
        {"Private Type TPoint", H::None, "", E::None, B::Type, false},
        {"Enum Colour ' c", H::None, "", E::None, B::Enum, false},
        {"Sub As Long", H::None, "", E::None, B::None, false},  // a member of a Type
        {"' Sub Hidden()", H::None, "", E::None, B::None, true},
        {"Rem Sub Hidden()", H::None, "", E::None, B::None, true},
        {"x = 1 ' : End Sub", H::None, "", E::None, B::None, false},
    };
    for (const auto& c : cases) {
        const LineFacts facts = ClassifyLine(c.line);
        EXPECT_EQ(facts.heading, c.heading) << c.line;
        // The name is a place in the line, not a copy. In the first row it is offset 11 and length
        // 2; for [Name] it is offset 21 and length 4, without the brackets.
        EXPECT_EQ(c.line.substr(facts.nameOffset, facts.nameLength), c.name) << c.line;
        EXPECT_EQ(facts.end, c.end) << c.line;
        EXPECT_EQ(facts.opens, c.opens) << c.line;
        EXPECT_EQ(facts.comment, c.comment) << c.line;
    }
    EXPECT_EQ(ClassifyLine("#Else If x").directive, Directive::Else);
    EXPECT_EQ(ClassifyLine("#End If").directive, Directive::EndIf);
    EXPECT_TRUE(ClassifyLine(" \t").blank);
    // A physical line continues by the one rule.
    EXPECT_TRUE(ClassifyPhysicalLine("Sub A(x, _  ").continues);
    // The underscore continues a line when it stands first or after a blank, and blanks may follow
    // it. In "b_" it belongs to the name.
    EXPECT_TRUE(ClassifyPhysicalLine("_").continues);
    EXPECT_FALSE(ClassifyPhysicalLine("a = b_").continues);
}

}  // namespace
}  // namespace tavrolin::vbtext
