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

TEST(DataTypeRule, AUserDefinedTypeForcesTheBoxOffAheadOfAClassOfItsName) {
    const std::vector<std::u16string> objectTypes{u"Collection", u"TShared"};
    const std::vector<std::u16string> userTypes{u"TPoint", u"TShared"};
    EXPECT_EQ(DataTypeRule(u"tpoint", objectTypes, userTypes), ObjectBoxRule::ForcedOff);
    EXPECT_EQ(DataTypeRule(u"TShared", objectTypes, userTypes), ObjectBoxRule::ForcedOff);
    EXPECT_EQ(DataTypeRule(u"Collection", objectTypes, userTypes), ObjectBoxRule::ForcedOn);
    EXPECT_EQ(DataTypeRule(u"TPoints", objectTypes, userTypes), ObjectBoxRule::Free);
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
