#include "core/DataTypeRule.h"
#include "lsp/PropertySignatures.h"

#include <gtest/gtest.h>

namespace tavrolin::lsp {
namespace {

// The findings over the headings, as "index: the message's detail".
std::vector<std::u16string> Findings(const std::vector<std::u16string>& headings, bool untypedIsVariant = true) {
    std::vector<PropertySignature> signatures;
    for (const std::u16string& heading : headings) {
        auto signature = ReadPropertySignature(heading, untypedIsVariant);
        EXPECT_TRUE(signature) << std::string(heading.begin(), heading.end());
        if (signature) signatures.push_back(std::move(*signature));
    }
    std::vector<std::u16string> objectTypes = BuiltInObjectTypes();
    objectTypes.push_back(u"CBook");
    std::vector<std::u16string> found;
    for (const PropertyFinding& finding : InconsistentProperties(signatures, objectTypes)) {
        // Of the inconsistent-definitions message, its detail; any other message whole.
        const std::size_t colon = finding.Message.find(u"final parameter: ");
        found.push_back(std::u16string(1, static_cast<char16_t>(u'0' + finding.Procedure)) + u": " +
                        (colon == std::u16string::npos ? finding.Message : finding.Message.substr(colon + 17)));
    }
    return found;
}

TEST(PropertySignatures, WhatVbRefusesIsFoundOnTheAssigningProcedure) {
    const struct {
        std::vector<std::u16string> headings;
        std::u16string finding;
    } cases[] = {
        {{u"Public Property Get Total() As Double", u"Public Property Let Total(ByVal v As Long)"},
         u"1: Property Get Total returns Double, Property Let Total takes Long"},
        {{u"Property Let Items(ByVal v As Collection)"},
         u"0: Property Let Items takes Collection, an object: an object is assigned with Property Set"},
        {{u"Property Let Book(ByVal v As cbook)"},
         u"0: Property Let Book takes cbook, an object: an object is assigned with Property Set"},
        {{u"Friend Property Set Count(ByVal v As Long)"},
         u"0: Property Set Count takes Long, which is no object: a value is assigned with Property Let"},
        {{u"Property Get Item(ByVal i As Long) As String", u"Property Let Item(ByVal i As Integer, ByVal v As String)"},
         u"1: Property Get Item's parameters are not the leading parameters of Property Let Item"},
        {{u"Property Get Item() As String", u"Property Let Item(ByVal i As Long, ByVal v As String)"},
         u"1: Property Get Item's parameters are not the leading parameters of Property Let Item"},
        {{u"Property Let Size(Optional ByVal v As Long)"}, u"0: Property Let Size's last parameter is Optional"},
        {{u"Property Let Size(ParamArray v() As Variant)"}, u"0: Property Let Size's last parameter is a ParamArray"},
        // Type characters.
        {{u"Property Get Label$()", u"Property Let Label(ByVal v&)"},
         u"1: Property Get Label returns String, Property Let Label takes Long"},
        {{u"Property Get Owner() As CBook", u"Property Set Owner(ByVal v As Collection)"},
         u"1: Property Get Owner returns CBook, Property Set Owner takes Collection"},
        // A reserved word as the name, on whichever procedure has it.
        {{u"Property Get Type() As Long"}, u"0: Expected: identifier: Type is a word VB reserves"},
        {{u"Public Property Let step(ByVal v As Long)"}, u"0: Expected: identifier: step is a word VB reserves"},
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string> found = Findings(c.headings);
        ASSERT_EQ(found.size(), 1u) << std::string(c.headings.back().begin(), c.headings.back().end());
        EXPECT_EQ(found[0], c.finding) << std::string(found[0].begin(), found[0].end());
    }
}

TEST(PropertySignatures, EveryKindOfCorrectPropertyGivesNone) {
    EXPECT_EQ(Findings({
                  u"Public Property Get Total() As Double", u"Public Property Let Total(ByVal newValue As Double)",
                  u"Property Get Owner() As CBook", u"Property Set Owner(ByVal newValue As cbook)",
                  u"Property Get Value() As Variant", u"Property Let Value(ByVal v As Variant)",
                  u"Property Set Value(v)",  // untyped: Variant
                  u"Property Get Item(ByVal Index As Long) As String",
                  u"Property Let Item(ByVal Index As Long, ByVal newValue As String)",
                  u"Property Get Label$()", u"Property Let Label(ByVal v As String)",
                  u"Property Get Books() As VBA.Collection", u"Property Set Books(ByVal v As Collection)",
                  u"Property Get Marks() As Long()", u"Property Let Marks(v() As Long)",
                  u"Property Let Secret(ByVal v As String)",  // write-only
                  u"Property Get Form() As Object", u"Property Set Form(ByVal v As Object)",
                  u"Property Let Point(v As POINTAPI)",  // a user-defined type is no object
                  u"Private Property Get Note(Optional ByVal Index As Long = 0) As String",
                  u"Private Property Let Note(Optional ByVal Index As Long = 0, ByVal v As String)",
                  u"Property Get Quoted(ByVal s As String = \"a, b)\") As String",
                  u"Property Let Quoted(ByVal s As String = \"a, b)\", ByVal v As String)",
              }),
              std::vector<std::u16string>{});
    // Under DefInt, an untyped parameter's type is not told from its heading: nothing is said.
    EXPECT_EQ(Findings({u"Property Get Count() As Long", u"Property Let Count(v)"}, false), std::vector<std::u16string>{});
    EXPECT_TRUE(HasDefTypeStatement(u"DefInt A-Z"));
    EXPECT_FALSE(HasDefTypeStatement(u"Dim Definite As Long"));
    EXPECT_FALSE(ReadPropertySignature(u"Public Sub Property()", true));
}

}  // namespace
}  // namespace tavrolin::lsp
