#include "core/Validation.h"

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

}  // namespace
}  // namespace tavrolin
