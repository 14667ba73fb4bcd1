#include "vbtext/Keywords.h"
#include "core/Validation.h"

#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

PropertyRequest Request(std::u16string name, std::u16string member, std::u16string type) {
    PropertyRequest r;
    r.Name = std::move(name);
    r.MemberVariable = std::move(member);
    r.DataType = std::move(type);
    return r;
}

TEST(ValidateRequest, RefusesTheFirstBadFieldInOrder) {
    const Refusal name{RequestField::Name, u"Insert a valid property name"};
    const Refusal member{RequestField::MemberVariable, u"Insert a valid variable name"};
    const Refusal type{RequestField::DataType, u"Insert a valid data type"};
    const Refusal arguments{RequestField::Arguments, u"Insert the arguments on one line"};
    const Refusal init{RequestField::InitValue, u"Insert the initial value on one line"};
    // Text that would end the procedure heading or the statement and go on as code of its own.
    const auto with = [](PropertyRequest r, std::u16string args, std::u16string initValue) {
        r.Arguments = std::move(args);
        r.InitValue = std::move(initValue);
        return r;
    };
    const PropertyRequest ok = Request(u"Count", u"m_Count", u"Long");
    const struct {
        PropertyRequest Request;
        std::optional<Refusal> Expected;
    } cases[] = {
        {Request(u"Count", u"m_Count", u"Long"), std::nullopt},
        {Request(u"Count", u"", u"Long"), std::nullopt},           // no member variable is allowed
        {Request(u"Count", u"Me.Parent.m_Count", u"Long"), std::nullopt},
        {Request(u"", u"m_", u"Long"), name},
        {Request(u"1st", u"m_1st", u"Long"), name},
        {Request(u"_Count", u"m_Count", u"Long"), name},
        {Request(u"My Count", u"m_Count", u"Long"), name},
        {Request(u"Obj.Count", u"m_Count", u"Long"), name},
        {Request(u"Count%", u"m_Count", u"Long"), name},
        {Request(std::u16string(256, u'x'), u"m_Count", u"Long"), name},
        {Request(u"Bad Name", u"1bad", u"bad type"), name},        // the first refusal wins
        {Request(u"Count", u"1m", u"Long"), member},
        {Request(u"Count", u".m", u"Long"), member},
        {Request(u"Count", u"m_Count&", u"Long"), member},
        {Request(u"Count", u"m_Count(1)", u"Long"), member},
        {Request(u"Count", u"1m", u"bad type"), member},
        {Request(u"Count", u"m_Count", u""), type},
        {Request(u"Count", u"m_Count", u"ADODB.Recordset"), type},
        {Request(u"Count", u"m_Count", u"Long&"), type},
        {with(ok, u"ByVal i As Long, ByVal s As String", u"\"a;b\" & vbTab"), std::nullopt},
        {with(ok, u"ByVal i As Long)\r\nEnd Property\r\nSub Evil(", u""), arguments},
        {with(ok, u"ByVal i\n", u""), arguments},
        {with(ok, u"", u"0\rKill \"x\""), init},
        {with(ok, u"a\rb", u"0\n1"), arguments},                  // in the dialog's order
        {with(Request(u"Count", u"1m", u"Long"), u"", u"0\n1"), member},
        {with(Request(u"Count", u"m", u"bad type"), u"", u"0\n1"), init},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateRequest(c.Request), c.Expected);
}

TEST(ReservedWords, RefusesVbsKeywordsButNotTheNamesOfBuiltIns) {
    for (const char16_t* word : {u"Type", u"STEP", u"property", u"Dim", u"End", u"If", u"Then", u"For", u"Next",
                                 u"Sub", u"Function", u"WithEvents", u"Nothing", u"Me", u"Long", u"String", u"ReDim",
                                 u"DefInt", u"AddressOf", u"TypeOf", u"Rem"})
        EXPECT_TRUE(vbtext::IsReservedWord(word)) << ToUtf8(word);
    for (const char16_t* word : {u"Left", u"Name", u"Caption", u"Text", u"Print", u"Open", u"Close", u"Get", u"Put",
                                 u"Object", u"Error", u"Types", u"Ending", u"m_Type", u"Stepper", u""})
        EXPECT_FALSE(vbtext::IsReservedWord(word)) << ToUtf8(word);
}

TEST(ValidateRequest, AReservedWordIsNoNameAndNoVariable) {
    const Refusal name{RequestField::Name, u"Insert a valid property name"};
    const Refusal member{RequestField::MemberVariable, u"Insert a valid variable name"};
    const struct {
        PropertyRequest Request;
        std::optional<Refusal> Expected;
    } cases[] = {
        {Request(u"Type", u"m_Type", u"Long"), name},
        {Request(u"step", u"m_Step", u"Long"), name},
        {Request(u"Kind", u"Type", u"Long"), member},
        {Request(u"Kind", u"Dim.Kind", u"Long"), member},
        {Request(u"Kind", u"Me.m_Kind", u"Long"), std::nullopt},  // the object itself
        {Request(u"Kind", u"m_Cell.Type", u"Long"), std::nullopt},  // another object's member
        {Request(u"Left", u"Text", u"String"), std::nullopt},
        {Request(u"Kind", u"m_Kind", u"Long"), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateRequest(c.Request), c.Expected) << ToUtf8(c.Request.Name);
}

}  // namespace
}  // namespace tavrolin
