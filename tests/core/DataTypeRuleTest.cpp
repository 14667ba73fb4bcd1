#include "core/DataTypeRule.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(DataTypeRule, ValueTypesForceTheBoxOffAndObjectTypesOn) {
    std::vector<std::u16string> objectTypes = BuiltInObjectTypes();
    objectTypes.push_back(u"Customer");
    const struct {
        std::u16string Type;
        ObjectBoxRule Expected;
    } cases[] = {
        {u"Long", ObjectBoxRule::ForcedOff},      {u"LONG", ObjectBoxRule::ForcedOff},
        {u"boolean", ObjectBoxRule::ForcedOff},   {u"sTrInG", ObjectBoxRule::ForcedOff},
        {u"Collection", ObjectBoxRule::ForcedOn}, {u"collection", ObjectBoxRule::ForcedOn},
        {u"FORM", ObjectBoxRule::ForcedOn},       {u"customer", ObjectBoxRule::ForcedOn},
        {u"Variant", ObjectBoxRule::Free},        {u"", ObjectBoxRule::Free},
        {u"Longer", ObjectBoxRule::Free},         {u"Invoice", ObjectBoxRule::Free},
    };
    for (const auto& c : cases) EXPECT_EQ(DataTypeRule(c.Type, objectTypes), c.Expected);
    EXPECT_EQ(DataTypeRule(u"Customer", BuiltInObjectTypes()), ObjectBoxRule::Free);
}

// The user-defined types are asked only for a type the value and object types leave free.
TEST(DataTypeRule, AUserDefinedTypeForcesTheBoxOffWhereNoClassHasItsName) {
    const std::vector<std::u16string> objectTypes{u"Collection", u"TShared"};
    std::vector<std::u16string> asked;
    const UserTypeTest isUserType = [&](const std::u16string& type) {
        asked.push_back(type);
        return type == u"TPoint" || type == u"TShared";
    };
    const struct {
        std::u16string Type;
        ObjectBoxRule Expected;
        bool UserDefined;
    } cases[] = {
        {u"TPoint", ObjectBoxRule::ForcedOff, true},   {u"TShared", ObjectBoxRule::ForcedOn, false},
        {u"Long", ObjectBoxRule::ForcedOff, false},    {u"collection", ObjectBoxRule::ForcedOn, false},
        {u"TPoints", ObjectBoxRule::Free, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataTypeRule(c.Type, objectTypes, isUserType), c.Expected);
        EXPECT_EQ(IsUserDefinedType(c.Type, objectTypes, isUserType), c.UserDefined);
        EXPECT_FALSE(IsUserDefinedType(c.Type, objectTypes, {}));
    }
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"TPoint", u"TPoint", u"TPoints", u"TPoints"}));
}

TEST(DataTypeRule, SimpleTypesAreTheNineValueTypesAndVariant) {
    const auto& simple = SimpleDataTypes();
    ASSERT_EQ(simple.size(), 10u);
    EXPECT_EQ(simple.front(), u"Boolean");
    EXPECT_EQ(simple.back(), u"Variant");
    for (const auto& type : simple) EXPECT_EQ(IsValueDataType(type), type != u"Variant");
    EXPECT_EQ(BuiltInObjectTypes(), (std::vector<std::u16string>{u"Collection", u"Form", u"Control", u"Object"}));
}

}  // namespace
}  // namespace tavrolin
