#include "DialogFixture.h"
#include "base/Utf8.h"
#include "dialog/HeadlessDialog.h"

namespace tavrolin {
namespace {

// The dialog in the Geometry project: a standard module, two classes and a form, each with
// public and private Type blocks.
class GeometryProjectTest : public DialogTest {
protected:
    vbhost::Host host;

    void SetUp() override { host.Open(std::filesystem::path(TAVROLIN_TEST_DATA) / "types" / "Geometry.vbp"); }

    void ShowFor(const std::u16string& component) {
        dialog.Window().Unload();
        host.SelectComponent(component);
        Show(host.Vbe());
    }
};

TEST_F(GeometryProjectTest, AModuleSeesItsOwnTypesAndTheProjectsPublicOnes) {
    const struct {
        std::u16string Selected;
        std::vector<std::u16string> Expected;
    } cases[] = {
        {u"CShape", {u"TBox", u"TPoint", u"TSize", u"TRange"}},
        {u"Geometry", {u"TPoint", u"TSize", u"TSecret", u"TRange"}},
        {u"CRanges", {u"TRange", u"TCursor", u"TPoint", u"TSize"}},
        {u"frmView", {u"TViewState", u"TPoint", u"TSize", u"TRange"}},
    };
    for (const auto& c : cases) {
        ShowFor(c.Selected);
        EXPECT_EQ(dialog.UserTypes(), c.Expected) << ToUtf8(c.Selected);
    }
}

TEST_F(GeometryProjectTest, AUserDefinedTypeClearsAndLocksTheObjectBoxAndIsTakenByReference) {
    ShowFor(u"CShape");
    cboName().UserSetText(u"Pos");
    cboDataType().UserSetText(u"Variant");
    chk(u"chkObject").UserClick();
    ASSERT_EQ(chk(u"chkObject").Value(), forms::vbChecked);
    cboDataType().UserSetText(u"tpoint");
    EXPECT_EQ(chk(u"chkObject").Value(), forms::vbUnchecked);
    EXPECT_FALSE(chk(u"chkObject").Enabled());
    EXPECT_TRUE(dialog.CurrentRequest().UserDefinedType);

    cmd(u"cmdCopy").UserClick();
    EXPECT_NE(clipboard.Text.find(u"Property Let Pos(newValue As tpoint)\r\n"), std::u16string::npos) << ToUtf8(clipboard.Text);
    EXPECT_EQ(clipboard.Text.find(u"ByVal"), std::u16string::npos);
    EXPECT_EQ(clipboard.Text.find(u"Property Set"), std::u16string::npos);
}

TEST_F(GeometryProjectTest, ATypeAnotherModuleKeepsPrivateIsNoUserTypeHere) {
    ShowFor(u"CShape");
    cboDataType().UserSetText(u"TSecret");
    EXPECT_TRUE(chk(u"chkObject").Enabled());
    EXPECT_FALSE(dialog.CurrentRequest().UserDefinedType);
}

TEST(HeadlessDialog, TakesTheUserTypesItIsGiven) {
    int asked = 0;
    HeadlessDialog inputs({u"CShape"}, [&] {
        ++asked;
        return std::vector<std::u16string>{u"TPoint"};
    });
    inputs.SetDataType(u"Long");
    inputs.SetDataType(u"Collection");
    EXPECT_EQ(asked, 0);  // a value or object type asks nothing
    inputs.SetDataType(u"Variant");
    inputs.SetObjectState(1);
    inputs.SetDataType(u"TPoint");
    EXPECT_EQ(inputs.CurrentRequest().ObjectState, 0);
    EXPECT_TRUE(inputs.CurrentRequest().UserDefinedType);
    inputs.SetDataType(u"CShape");
    EXPECT_EQ(inputs.CurrentRequest().ObjectState, 1);
    EXPECT_FALSE(inputs.CurrentRequest().UserDefinedType);
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace tavrolin
