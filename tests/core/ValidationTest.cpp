#include "core/ReservedWords.h"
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
    };
    for (const auto& c : cases) EXPECT_EQ(ValidateRequest(c.Request), c.Expected);
}

TEST(ReservedWords, RefusesVbsKeywordsButNotTheNamesOfBuiltIns) {
    for (const char16_t* word : {u"Type", u"STEP", u"property", u"Dim", u"End", u"If", u"Then", u"For", u"Next",
                                 u"Sub", u"Function", u"WithEvents", u"Nothing", u"Me", u"Long", u"String", u"ReDim",
                                 u"DefInt", u"AddressOf", u"TypeOf", u"Rem"})
        EXPECT_TRUE(IsReservedWord(word)) << ToUtf8(word);
    for (const char16_t* word : {u"Left", u"Name", u"Caption", u"Text", u"Print", u"Open", u"Close", u"Get", u"Put",
                                 u"Object", u"Error", u"Types", u"Ending", u"m_Type", u"Stepper", u""})
        EXPECT_FALSE(IsReservedWord(word)) << ToUtf8(word);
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
