#include "WorkedExamples.h"
#include "core/Generation.h"
#include "core/HeaderComment.h"
#include "core/IndexList.h"
#include "base/VbError.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrolin {
namespace {

using examples::CrLfLines;

PropertyRequest Request(std::u16string dataType, std::int16_t objectState = 0,
                        PropertyKind kind = PropertyKind::ReadWrite) {
    PropertyRequest r;
    r.Name = u"P";
    r.MemberVariable = u"m_P";
    r.DataType = std::move(dataType);
    r.ObjectState = objectState;
    r.Kind = kind;
    return r;
}

TEST(GenerateProperty, WorkedExamplesByteForByte) {
    for (const auto& example : {examples::CountExample(), examples::ValueExample(), examples::ItemsExample()}) {
        const GeneratedProperty generated = GenerateProperty(example.Request);
        EXPECT_EQ(generated.DeclarationText, example.Expected.DeclarationText);
        EXPECT_EQ(generated.InitText, example.Expected.InitText);
        EXPECT_EQ(generated.ProcedureText, example.Expected.ProcedureText);
    }
}

TEST(IndexList, KeepsOnlyTheParameterNames) {
    const struct {
        std::u16string Arguments, Expected;
    } cases[] = {
        {u"", u""},
        {u"Index", u"(Index)"},
        {u"ByVal Index As Long", u"(Index)"},
        {u"Optional ByVal Index As Long, Key As String", u"(Index, Key)"},
        {u"OPTIONAL byval Index as Long, key aS String", u"(Index, key)"},
        {u"ByRef Index As Long", u"(ByRef Index)"},
        {u"Optional Index As Long = 1", u"(Index = 1)"},
        {u"ByVal ByVal x As Long", u"(ByVal x)"},  // a removal resumes one past its point
        {u"a() As Long,b As Variant", u"(a(),b)"},
    };
    for (const auto& c : cases) EXPECT_EQ(IndexList(c.Arguments), c.Expected);
}

TEST(HeaderComment, TurnsEachDescriptionLineIntoACommentLine) {
    const struct {
        std::u16string Description, Expected;
    } cases[] = {
        {u"", u"' The Count property\r\n"},
        {u"one line", u"' one line\r\n"},
        {u"a\r\nb", u"' a\r\n' b\r\n"},
        {u"a\r\nb\r\n", u"' a\r\n' b\r\n"},
        {u"a\r\n\r\nb", u"' a\r\n' \r\n' b\r\n"},
        {u"\r\n", u"' \r\n"},
        // A description that itself ends in "' " keeps it and its line end.
        {u"quoted ' ", u"' quoted ' \r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(HeaderComment(u"Count", c.Description), c.Expected);
}

// The heading keywords of the generated procedures and the Get body's first line.
struct Shape {
    std::vector<std::u16string> Headings;
    std::u16string GetBody;
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const std::u16string& procedures) {
    Shape shape;
    std::size_t start = 0;
    bool inGet = false;
    while (start < procedures.size()) {
        const std::size_t end = procedures.find(u"\r\n", start);
        const std::u16string line = procedures.substr(start, end - start);
        start = end + 2;
        if (line.starts_with(u"Property ")) {
            shape.Headings.push_back(line.substr(9, 3));
            inGet = line.starts_with(u"Property Get");
        } else if (inGet) {
            shape.GetBody = line;
            inGet = false;
        }
    }
    return shape;
}

TEST(GenerateProperty, ProceduresFollowObjectStateTypeAndKind) {
    const struct {
        std::int16_t State;
        std::u16string Type;
        PropertyKind Kind;
        Shape Expected;
    } cases[] = {
        {0, u"Long", PropertyKind::ReadWrite, {{u"Get", u"Let"}, u"\tP = m_P"}},
        {0, u"Variant", PropertyKind::ReadWrite, {{u"Get", u"Let"}, u"\tP = m_P"}},
        {1, u"Widget", PropertyKind::ReadWrite, {{u"Get", u"Set"}, u"\tSet P = m_P"}},
        {1, u"Variant", PropertyKind::ReadWrite, {{u"Get", u"Let", u"Set"}, u"\tIf IsObject(m_P) Then"}},
        {2, u"Widget", PropertyKind::ReadWrite, {{u"Get"}, u"\tP = m_P"}},
        {2, u"vArIaNt", PropertyKind::ReadWrite, {{u"Get", u"Let"}, u"\tIf IsObject(m_P) Then"}},
        {1, u"VARIANT", PropertyKind::ReadOnly, {{u"Get"}, u"\tIf IsObject(m_P) Then"}},
        {0, u"Long", PropertyKind::WriteOnly, {{u"Let"}, u""}},
        {1, u"Widget", PropertyKind::WriteOnly, {{u"Set"}, u""}},
        {2, u"Widget", PropertyKind::WriteOnly, {{}, u""}},
        {0, u"Long", PropertyKind::WriteOnceReadMany, {{u"Get", u"Let"}, u"\tP = m_P"}},
    };
    for (const auto& c : cases) {
        const GeneratedProperty g = GenerateProperty(Request(c.Type, c.State, c.Kind));
        EXPECT_EQ(ShapeOf(g.ProcedureText), c.Expected)
            << "state " << c.State << " kind " << static_cast<int>(c.Kind);
    }
}

TEST(GenerateProperty, WriteOnlyOfAGrayedObjectIsTheHeaderAlone) {
    EXPECT_EQ(GenerateProperty(Request(u"Widget", 2, PropertyKind::WriteOnly)).ProcedureText,
              CrLfLines({u"", u"' The P property", u""}));
}

TEST(GenerateProperty, InitTextByValueObjectStateAndType) {
    const struct {
        std::u16string Init, Type;
        std::int16_t State;
        PropertyKind Kind;
        std::u16string Expected;
    } cases[] = {
        {u"0", u"Long", 0, PropertyKind::ReadWrite, u"m_P = 0"},
        {u"Nothing", u"Widget", 1, PropertyKind::ReadWrite, u"Set m_P = Nothing"},
        {u"Nothing", u"Widget", 2, PropertyKind::ReadWrite, u"m_P = Nothing"},
        {u"Empty", u"Variant", 1, PropertyKind::ReadWrite, u"m_P = Empty"},
        {u"", u"Widget", 1, PropertyKind::ReadOnly, u"Set m_P = New Widget"},
        {u"", u"Widget", 2, PropertyKind::ReadOnly, u"Set m_P = New Widget"},
        {u"", u"Widget", 0, PropertyKind::ReadOnly, u""},
        {u"", u"Widget", 1, PropertyKind::ReadWrite, u""},
        // VB cannot create these with New.
        {u"", u"variant", 1, PropertyKind::ReadOnly, u""},
        {u"", u"Object", 1, PropertyKind::ReadOnly, u""},
        {u"", u"FORM", 1, PropertyKind::ReadOnly, u""},
        {u"", u"control", 2, PropertyKind::ReadOnly, u""},
        {u"", u"Forms", 1, PropertyKind::ReadOnly, u"Set m_P = New Forms"},
    };
    for (const auto& c : cases) {
        PropertyRequest r = Request(c.Type, c.State, c.Kind);
        r.InitValue = c.Init;
        EXPECT_EQ(GenerateProperty(r).InitText, c.Expected);
    }
}

// VB passes a user-defined type only by reference, and it never holds an object, whatever the
// object box says.
TEST(GenerateProperty, AUserDefinedTypeIsTakenByReferenceAndNeverAsAnObject) {
    for (const std::int16_t state : {0, 1, 2}) {
        PropertyRequest r = Request(u"TPoint", state, PropertyKind::WriteOnceReadMany);
        r.Arguments = u"ByVal Index As Long";
        r.UserDefinedType = true;
        const GeneratedProperty g = GenerateProperty(r);
        EXPECT_EQ(ShapeOf(g.ProcedureText), (Shape{{u"Get", u"Let"}, u"\tP = m_P(Index)"})) << state;
        EXPECT_NE(g.ProcedureText.find(u"Property Let P(ByVal Index As Long, newValue As TPoint)\r\n"),
                  std::u16string::npos);
        EXPECT_NE(g.ProcedureText.find(u"\tm_P(Index) = newValue\r\n"), std::u16string::npos);
        EXPECT_EQ(g.ProcedureText.find(u"ByVal newValue"), std::u16string::npos);

        r.Kind = PropertyKind::ReadOnly;
        r.Arguments.clear();
        EXPECT_EQ(GenerateProperty(r).InitText, u"") << state;  // no New for a type
        r.InitValue = u"Origin()";
        EXPECT_EQ(GenerateProperty(r).InitText, u"m_P = Origin()") << state;
    }
}

// A member variable the module declares keeps its own declaration and initialisation.
TEST(GenerateProperty, ADeclaredMemberGetsNeitherDeclarationNorInitialisation) {
    for (const auto& [init, state] : {std::pair<std::u16string, std::int16_t>{u"", 1}, {u"7", 0}}) {
        PropertyRequest r = Request(u"Widget", state, PropertyKind::ReadOnly);
        r.InitValue = init;
        r.MemberDeclared = true;
        const GeneratedProperty g = GenerateProperty(r);
        EXPECT_EQ(g.DeclarationText, u"");
        EXPECT_EQ(g.InitText, u"");
        r.MemberDeclared = false;
        EXPECT_EQ(GenerateProperty(r).ProcedureText, g.ProcedureText);
    }
}

TEST(GenerateProperty, ScopePrefixesEveryHeadingButNotTheDeclaration) {
    const std::u16string prefixes[] = {u"", u"Public ", u"Friend ", u"Private "};
    for (int scope = 0; scope < 4; ++scope) {
        PropertyRequest r = Request(u"Variant", 1);
        r.Scope = static_cast<Scope>(scope);
        const GeneratedProperty g = GenerateProperty(r);
        const std::u16string& prefix = prefixes[scope];
        for (const char16_t* heading : {u"Property Get P()", u"Property Let P(", u"Property Set P("})
            EXPECT_NE(g.ProcedureText.find(u"\r\n" + prefix + heading), std::u16string::npos) << scope;
        EXPECT_EQ(g.DeclarationText, CrLfLines({u"' member variable for P property", u"Private m_P As Variant"}));
    }
}

TEST(GenerateProperty, ScopeOutsideItsRangeRaisesError5) {
    for (int scope : {-1, 4}) {
        PropertyRequest r = Request(u"Long");
        r.Scope = static_cast<Scope>(scope);
        try {
            GenerateProperty(r);
            ADD_FAILURE() << "scope " << scope << " accepted";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), 5);
            EXPECT_EQ(e.Description(), u"Invalid procedure call or argument");
        }
    }
}

TEST(GenerateProperty, DottedMemberIsNotDeclaredButIndexed) {
    PropertyRequest r = Request(u"Long");
    r.MemberVariable = u"Parent.Items";
    r.Arguments = u"ByVal i As Long";
    r.InitValue = u"0";
    const GeneratedProperty g = GenerateProperty(r);
    EXPECT_EQ(g.DeclarationText, u"");
    EXPECT_EQ(g.InitText, u"Parent.Items = 0");
    EXPECT_EQ(g.ProcedureText, CrLfLines({u"", u"' The P property", u"", u"Property Get P(ByVal i As Long) As Long",
                                          u"\tP = Parent.Items(i)", u"End Property", u"",
                                          u"Property Let P(ByVal i As Long, ByVal newValue As Long)",
                                          u"\tParent.Items(i) = newValue", u"End Property", u""}));
}

TEST(GenerateProperty, EmptyMemberVariableMakesASkeleton) {
    PropertyRequest r = Request(u"Variant", 1, PropertyKind::WriteOnceReadMany);
    r.MemberVariable = u"";
    r.InitValue = u"Nothing";
    const GeneratedProperty g = GenerateProperty(r);
    EXPECT_EQ(g.DeclarationText, u"");
    EXPECT_EQ(g.InitText, u"");
    const std::u16string guard[] = {u"\tStatic InitDone As Boolean", u"\tIf InitDone Then Exit Property",
                                    u"\tInitDone = True"};
    EXPECT_EQ(g.ProcedureText,
              CrLfLines({u"", u"' The P property", u"", u"Property Get P() As Variant", u"End Property", u"",
                         u"Property Let P(ByVal newValue As Variant)", guard[0].c_str(), guard[1].c_str(),
                         guard[2].c_str(), u"End Property", u"", u"Property Set P(ByVal newValue As Variant)",
                         guard[0].c_str(), guard[1].c_str(), guard[2].c_str(), u"End Property", u""}));

    r.Kind = PropertyKind::ReadOnly;
    r.InitValue = u"";
    r.DataType = u"Collection";
    EXPECT_EQ(GenerateProperty(r).InitText, u"");
}

}  // namespace
}  // namespace tavrolin
