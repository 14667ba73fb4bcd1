/*
 * Checks how one input of the dialog drives the others: the name proposes a variable, the data
 * type governs the Object box, option clicks set kind and scope, and picking a remembered name
 * fills the fields from its record. Calls that start with User act as the user does, while SetText
 * and SetValue are assignments from code. Records must be in the history before Show, because the
 * name list is filled during the load.
 */
#include "DialogFixture.h"

namespace tavrolin {
namespace {

TEST_F(DialogTest, TheNameProposesTheMemberVariableUntilItIsTyped) {
    Show(nullptr);
    cboName().UserSetText(u"Count");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Count");
    // Still true after the variable field has changed, because the dialog's own proposal does not
    // count as typing.
    EXPECT_TRUE(dialog.AutoVariable());
    cboName().SetText(u"Counter");  // an assignment proposes as well
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Counter");
    txt(u"txtVariable").UserSetText(u"m_Total");
    EXPECT_FALSE(dialog.AutoVariable());
    cboName().UserSetText(u"Amount");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Total");
    // A reset turns the proposals on again, so Size gives m_Size below although a variable was
    // typed earlier.
    dialog.ResetFields();
    EXPECT_TRUE(dialog.AutoVariable());
    cboName().UserSetText(u"Size");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Size");
}

// Known value types clear and lock the box, object types tick and lock it, and other text leaves
// it free with its value unchanged. The Shop project has to be open for customer to count as an
// object type.
TEST_F(ShopProjectTest, TheDataTypeDecidesTheObjectBox) {
    Show(host.Vbe());
    struct Case {
        std::u16string type;
        // For the locking types this is the opposite of the expected value, so a rule that did
        // nothing would fail the case.
        std::int32_t before;
        std::int32_t value;
        bool enabled;
    };
    // The spellings in other letter cases show that case is ignored. Longer shows that the whole
    // name must match, since it begins with Long and yet leaves the box free.
    const std::vector<Case> cases{
        {u"long", 1, forms::vbUnchecked, false},       {u"LONG", 1, forms::vbUnchecked, false},
        {u"Boolean", 1, forms::vbUnchecked, false},    {u"collection", 0, forms::vbChecked, false},
        {u"COLLECTION", 0, forms::vbChecked, false},   {u"customer", 0, forms::vbChecked, false},
        {u"Variant", 1, forms::vbChecked, true},       {u"Variant", 0, forms::vbUnchecked, true},
        {u"", 1, forms::vbChecked, true},              {u"Supplier", 0, forms::vbUnchecked, true},
        {u"Longer", 1, forms::vbChecked, true},
    };
    for (const Case& c : cases) {
        // The type names are plain ASCII, so copying each 16-bit unit into a char keeps the label
        // readable.
        SCOPED_TRACE(std::string(c.type.begin(), c.type.end()));
        cboDataType().SetText(u"Variant");  // frees the box
        chk(u"chkObject").SetValue(c.before);
        cboDataType().UserSetText(c.type);
        EXPECT_EQ(chk(u"chkObject").Value(), c.value);
        EXPECT_EQ(chk(u"chkObject").Enabled(), c.enabled);
    }
}

TEST_F(ShopProjectTest, PickingADataTypeRunsTheRuleToo) {
    Show(host.Vbe());
    cboDataType().SetText(u"Variant");
    const auto& items = cboDataType().Items();
    // The position is looked up because the project's classes are merged into the list and shift
    // the entries.
    const auto at = std::ranges::find(items, std::u16string(u"Customer")) - items.begin();
    cboDataType().UserPick(static_cast<std::int32_t>(at));
    EXPECT_EQ(cboDataType().Text(), u"Customer");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbChecked);
    EXPECT_FALSE(chk(u"chkObject").Enabled());
}

TEST_F(DialogTest, OptionClicksSetKindAndScope) {
    Show(nullptr);
    opt(u"optType", 3).UserClick();
    opt(u"optScope", 2).UserClick();
    EXPECT_EQ(dialog.SelectedKind(), PropertyKind::WriteOnceReadMany);
    EXPECT_EQ(dialog.SelectedScope(), Scope::Friend);
    EXPECT_EQ(dialog.CurrentRequest().Kind, PropertyKind::WriteOnceReadMany);
    // There is no kind 7. The call throws and the earlier selection stays in force.
    EXPECT_THROW(dialog.SelectKind(7), VbError);
    EXPECT_EQ(dialog.SelectedKind(), PropertyKind::WriteOnceReadMany);
}

class RecallTest : public DialogTest {
protected:
    // Picks name from the name list, as the user does.
    void Pick(const std::u16string& name) {
        const auto& items = cboName().Items();
        const auto at = std::ranges::find(items, name);
        // Stops Pick before an end iterator becomes an index past the list. The assertion leaves
        // only this helper, not the calling test.
        ASSERT_NE(at, items.end());
        cboName().UserPick(static_cast<std::int32_t>(at - items.begin()));
    }
};

TEST_F(RecallTest, PickingARememberedNameRecallsItThroughTheEvents) {
    // The fields are separated by semicolons: name, arguments and variable come first, and the
    // last five are data type, Object value, kind, scope and description. In the quoted
    // description a form feed stands for a line break and a doubled quote for a single one.
    history.Records().Add(u"Items;ByVal Index As Long;;;Variant;2;3;1;\"Line one\fLine \"\"two\"\"\"", u"Items");
    Show(nullptr);
    chk(u"chkDefault").SetValue(forms::vbChecked);
    Pick(u"Items");
    EXPECT_EQ(cboName().Text(), u"Items");
    EXPECT_EQ(txt(u"txtArguments").Text(), u"ByVal Index As Long");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Items");  // an empty field proposes m_ and the name
    // A recalled variable counts as typed, even when it was made up from the name.
    EXPECT_FALSE(dialog.AutoVariable());
    EXPECT_EQ(cboDataType().Text(), u"Variant");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbGrayed);  // shows grayed
    EXPECT_TRUE(chk(u"chkObject").Enabled());
    EXPECT_TRUE(opt(u"optType", 3).Value());
    EXPECT_EQ(dialog.SelectedKind(), PropertyKind::WriteOnceReadMany);
    EXPECT_EQ(dialog.SelectedScope(), Scope::PublicExplicit);
    EXPECT_EQ(txt(u"txtDescription").Text(), u"Line one\r\nLine \"two\"");
    EXPECT_EQ(chk(u"chkDefault").Value(), forms::vbChecked);  // not remembered, left alone
    cboName().UserSetText(u"Other");
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Items");  // no longer follows the name
}

TEST_F(RecallTest, AnUnknownKindLeavesTheTypeSelectionAndTheRestIsRecalled) {
    // Kind 7 is unknown, while scope 3 is valid and selects Private.
    history.Records().Add(u"Total;;m_Sum;;Long;0;7;3;\"The sum\"", u"Total");
    Show(nullptr);
    // The type option and the Object box are moved off their starting values, so that a selection
    // left alone can be told from one that was reset.
    opt(u"optType", 1).UserClick();
    chk(u"chkObject").SetValue(forms::vbChecked);
    Pick(u"Total");
    EXPECT_TRUE(opt(u"optType", 1).Value());
    EXPECT_EQ(dialog.SelectedKind(), PropertyKind::ReadOnly);
    EXPECT_EQ(dialog.SelectedScope(), Scope::Private);
    EXPECT_EQ(txt(u"txtVariable").Text(), u"m_Sum");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbUnchecked);  // Long: cleared and disabled
    EXPECT_FALSE(chk(u"chkObject").Enabled());
    EXPECT_EQ(txt(u"txtDescription").Text(), u"The sum");
}

}  // namespace
}  // namespace tavrolin
