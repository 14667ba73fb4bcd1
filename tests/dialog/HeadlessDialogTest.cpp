// The dialog's own rules as a caller without a window meets them: starting values, the member
// variable proposal, the data-type rule with the project's classes, the values the controls take.

#include "dialog/HeadlessDialog.h"
#include "core/DataTypeRule.h"
#include "base/VbError.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

TEST(HeadlessDialog, StartsAsTheResetDialogAndProposesTheMemberVariable) {
    HeadlessDialog inputs(BuiltInObjectTypes());
    // Fields not set here are compared at their defaults, so a new PropertyRequest field takes
    // part in this check too.
    PropertyRequest expected;
    expected.MemberVariable = u"m_";
    expected.DataType = u"String";
    EXPECT_EQ(inputs.CurrentRequest(), expected);

    inputs.SetName(u"Count");
    EXPECT_EQ(inputs.MemberVariable(), u"m_Count");
    // The order matters: the proposal follows the name only until a member variable is set, so Sum
    // must come after m_Total to show that it is kept.
    inputs.SetMemberVariable(u"m_Total");
    inputs.SetName(u"Sum");
    EXPECT_EQ(inputs.MemberVariable(), u"m_Total");
    EXPECT_EQ(inputs.NameText(), u"Sum");
}

TEST(HeadlessDialog, DataTypeRuleSetsTheObjectStateUnlessItIsFree) {
    // Before is set first, then Type. A value type gives 0 and an object type 1, in either letter
    // case, while Variant and Unknown keep what was there, 2 and 1.
    const struct {
        std::int32_t Before;
        std::u16string Type;
        std::int16_t After;
    } cases[] = {
        {1, u"long", 0}, {2, u"Boolean", 0}, {0, u"collection", 1}, {2, u"Project1Class", 1},
        {2, u"Variant", 2}, {1, u"Unknown", 1}, {0, u"", 0},
    };
    std::vector<std::u16string> objectTypes = BuiltInObjectTypes();
    // There is no project to ask here, so the caller adds the project's class names to the
    // built-in ones itself.
    objectTypes.push_back(u"Project1Class");
    for (const auto& c : cases) {
        HeadlessDialog inputs(objectTypes);
        inputs.SetObjectState(c.Before);
        inputs.SetDataType(c.Type);
        EXPECT_EQ(inputs.CurrentRequest().ObjectState, c.After) << c.Before;
    }
}

TEST(HeadlessDialog, RefusesValuesTheControlsCannotTake) {
    HeadlessDialog inputs(BuiltInObjectTypes());
    EXPECT_THROW(inputs.SetObjectState(3), VbError);
    EXPECT_THROW(inputs.SetObjectState(-1), VbError);
    EXPECT_THROW(inputs.SelectKind(4), VbError);
    EXPECT_THROW(inputs.SelectScope(-1), VbError);
    EXPECT_EQ(inputs.CurrentRequest().ObjectState, 0);
    // 3 is the highest kind accepted, since 4 is refused above.
    inputs.SelectKind(3);
    inputs.SelectScope(2);
    EXPECT_EQ(inputs.CurrentRequest().Kind, PropertyKind::WriteOnceReadMany);
    EXPECT_EQ(inputs.CurrentRequest().Scope, Scope::Friend);
}

}  // namespace
}  // namespace tavrolin
