/*
 * Checks the dialog's starting values and input rules through its window: DialogTest shows the
 * form, the tests put values in by the name box or the setters, and CurrentRequest gives back the
 * outcome. The data-type cases share one fake IDE but show and unload the dialog each time, so no
 * case starts from the state the last one left.
 */
#include "DialogFixture.h"
#include "testing/FakeIde.h"

namespace tavrolin {
namespace {

TEST_F(DialogTest, StartsAsTheResetDialogAndProposesTheMemberVariable) {
    Show(nullptr);
    PropertyRequest expected;
    expected.MemberVariable = u"m_";
    expected.DataType = u"String";
    EXPECT_EQ(dialog.CurrentRequest(), expected);

    cboName().SetText(u"Count");
    EXPECT_EQ(dialog.MemberVariable(), u"m_Count");
    // Once the member variable has been set by hand, a later name no longer replaces it: Sum
    // leaves m_Total standing.
    dialog.SetMemberVariable(u"m_Total");
    cboName().SetText(u"Sum");
    EXPECT_EQ(dialog.MemberVariable(), u"m_Total");
    EXPECT_EQ(dialog.NameText(), u"Sum");
}

TEST_F(DialogTest, DataTypeRuleSetsTheObjectStateUnlessItIsFree) {
    const struct {
        std::int32_t Before;
        std::u16string Type;
        std::int16_t After;
    } cases[] = {
        {1, u"long", 0}, {2, u"Boolean", 0}, {0, u"collection", 1}, {2, u"Project1Class", 1},
        {2, u"Variant", 2}, {1, u"Unknown", 1}, {0, u"", 0},
    };
    auto ide = std::make_shared<testing::FakeVBE>();
    ide->Project = std::make_shared<testing::FakeProject>();
    // This class module makes Project1Class count as an object type, so its case goes from 2 to 1.
    ide->Project->Add(u"Project1Class", vbide::vbext_ct_ClassModule);
    for (const auto& c : cases) {
        Show(ide);
        dialog.SetObjectState(c.Before);
        dialog.SetDataType(c.Type);
        EXPECT_EQ(dialog.CurrentRequest().ObjectState, c.After) << c.Before;
        dialog.Window().Unload();
    }
}

TEST_F(DialogTest, RefusesValuesTheControlsCannotTake) {
    Show(nullptr);
    EXPECT_THROW(dialog.SetObjectState(3), VbError);
    EXPECT_THROW(dialog.SetObjectState(-1), VbError);
    EXPECT_THROW(dialog.SelectKind(4), VbError);
    EXPECT_THROW(dialog.SelectScope(-1), VbError);
    // The four refused calls above must not have moved the state from its starting 0.
    EXPECT_EQ(dialog.CurrentRequest().ObjectState, 0);
    dialog.SelectKind(3);
    dialog.SelectScope(2);
    EXPECT_EQ(dialog.CurrentRequest().Kind, PropertyKind::WriteOnceReadMany);
    EXPECT_EQ(dialog.CurrentRequest().Scope, Scope::Friend);
}

}  // namespace
}  // namespace tavrolin
