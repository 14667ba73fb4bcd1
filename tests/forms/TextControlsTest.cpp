#include "FormFixture.h"

#include "base/TextHelpers.h"
#include "base/Utf8.h"

#include <algorithm>
#include <memory>

namespace tavrolin::forms {
namespace {

class TextControls : public SampleForm {
protected:
    void SetUp() override {
        txtLine.OnChange = [this] { events.push_back("txtLine_Change"); };
        txtNotes.OnChange = [this] { events.push_back("txtNotes_Change"); };
        cboName.OnChange = [this] { events.push_back("cboName_Change"); };
        cboName.OnClick = [this] { events.push_back("cboName_Click"); };
    }
};

TEST_F(TextControls, ChangeIsRaisedOnlyOnARealChange) {
    txtLine.SetText(u"start");  // the design value: no change
    txtLine.UserSetText(u"start");
    txtLine.SetText(u"other");
    txtLine.UserSetText(u"typed");
    txtLine.SetText(u"typed");
    cboName.SetText(u"");
    cboName.UserSetText(u"Count");
    cboName.SetText(u"Count");
    EXPECT_EQ(events, (std::vector<std::string>{"txtLine_Change", "txtLine_Change", "cboName_Change"}));
    EXPECT_EQ(txtLine.Text(), u"typed");
}

TEST_F(TextControls, MultiLineBoxStoresCrLfWhateverArrives) {
    txtNotes.UserSetText(u"a\nb\rc\r\nd");
    EXPECT_EQ(txtNotes.Text(), u"a\r\nb\r\nc\r\nd");
    txtNotes.SetText(u"x\ny");
    EXPECT_EQ(txtNotes.Text(), u"x\r\ny");
    txtNotes.UserSetText(u"x\r\ny");  // same text after normalising: no Change
    EXPECT_EQ(events, (std::vector<std::string>{"txtNotes_Change", "txtNotes_Change"}));
}

TEST_F(TextControls, OneLineBoxKeepsTheFirstLineOfAPaste) {
    txtLine.UserSetText(u"first\r\nsecond");
    EXPECT_EQ(txtLine.Text(), u"first");
    cboName.UserSetText(u"Name\nrest");
    EXPECT_EQ(cboName.Text(), u"Name");
}

TEST_F(TextControls, SortedListIgnoresCaseAndKeepsDuplicates) {
    for (const char16_t* item : {u"Variant", u"boolean", u"Long", u"Byte", u"long"}) cboName.AddItem(item);
    EXPECT_EQ(cboName.Items(), (std::vector<std::u16string>{u"boolean", u"Byte", u"Long", u"long", u"Variant"}));
    EXPECT_EQ(cboName.List(4), u"Variant");
    EXPECT_THROW(cboName.List(5), VbError);
    cboName.RemoveItem(0);
    EXPECT_EQ(cboName.ListCount(), 4);
    EXPECT_THROW(cboName.RemoveItem(4), VbError);
}

TEST_F(TextControls, AddingManyItemsSortsAsAddingThemOneByOne) {
    const std::vector<std::u16string> items{u"b", u"A", u"a", u"C", u"B", u"a"};
    cboName.AddItem(u"c");
    cboName.AddItem(u"B");
    cboName.UserPick(1);  // "c"
    std::vector<std::u16string> oneByOne{u"B", u"c"};
    cboName.AddItems(items);
    for (const auto& item : items) {
        const auto at = std::upper_bound(oneByOne.begin(), oneByOne.end(), item, [](const auto& a, const auto& b) {
            return ToLowerAscii(a) < ToLowerAscii(b);
        });
        oneByOne.insert(at, item);
    }
    EXPECT_EQ(cboName.Items(), oneByOne);
    EXPECT_EQ(cboName.List(cboName.ListIndex()), u"c");
    EXPECT_EQ(cboName.Items()[0], u"A");  // equal items keep the order they came in
    EXPECT_EQ(cboName.Items()[1], u"a");
}

TEST_F(TextControls, ItemsKeepTheirTextsThroughRemovalsAndLaterAdds) {
    // Removing most items reclaims their room; what is left, and what comes after, stays whole.
    cboName.AddItems(std::vector<std::u16string>{u"delta", u"", u"alpha", u"echo", u"", u"charlie", u"bravo"});
    cboName.UserPick(1);  // the second empty item
    cboName.AddItems(std::vector<std::u16string>{u""});
    EXPECT_EQ(cboName.ListIndex(), 1);
    for (int i = 0; i < 4; ++i) cboName.RemoveItem(3);
    cboName.AddItem(u"Able");
    cboName.AddItem(u"zulu");
    EXPECT_EQ(cboName.Items(), (std::vector<std::u16string>{u"", u"", u"", u"Able", u"echo", u"zulu"}));
    EXPECT_EQ(cboName.ListIndex(), 1);
}

TEST_F(TextControls, PickingByTextFindsTheItemBeforeAndAfterTheListIsSorted) {
    cboName.AddItem(u"b");
    cboName.AddItems(std::vector<std::u16string>{u"d", u"B", u"a", u"c"});
    cboName.UserPickItem(u"B");
    EXPECT_EQ(cboName.Text(), u"B");
    EXPECT_EQ(cboName.ListIndex(), 2);  // after the equal "b" that came first
    cboName.UserPickItem(u"C");         // no such item: nothing
    EXPECT_EQ(cboName.ListIndex(), 2);
    cboName.AddItems(std::vector<std::u16string>{u"A"});
    cboName.UserPickItem(u"d");
    EXPECT_EQ(cboName.ListIndex(), 5);
    EXPECT_EQ(cboName.Items(), (std::vector<std::u16string>{u"a", u"A", u"b", u"B", u"c", u"d"}));
    EXPECT_EQ(events, (std::vector<std::string>{"cboName_Click", "cboName_Click"}));
}

TEST_F(TextControls, PickingAnItemSetsTheTextAndRaisesClickNotChange) {
    cboName.AddItem(u"Count");
    cboName.AddItem(u"Address");
    cboName.UserPick(1);
    EXPECT_EQ(cboName.Text(), u"Count");
    EXPECT_EQ(cboName.ListIndex(), 1);
    cboName.UserPick(1);  // same text again: still a Click
    cboName.UserPick(7);  // no such item: nothing
    EXPECT_EQ(events, (std::vector<std::string>{"cboName_Click", "cboName_Click"}));
    cboName.UserSetText(u"Coun");
    EXPECT_EQ(cboName.ListIndex(), -1);
}

TEST_F(TextControls, AnItemAddedBeforeOrAtThePickedOneMovesItsIndex) {
    const struct {
        int picked;
        const char16_t* added;
        int index;  // of the picked item afterwards
    } cases[] = {
        {0, u"a", 1},  // inserted at the picked item's place
        {1, u"c", 2},  // the same at the last item
        {0, u"B", 0},  // after the equal item: behind it
        {0, u"c", 0},
        {1, u"e", 1},
    };
    for (const auto& c : cases) {
        cboName.Clear();
        cboName.AddItem(u"b");
        cboName.AddItem(u"d");
        cboName.UserPick(c.picked);
        const std::u16string picked = cboName.List(c.picked);
        cboName.AddItem(c.added);
        EXPECT_EQ(cboName.ListIndex(), c.index) << ToUtf8(c.added);
        EXPECT_EQ(cboName.List(cboName.ListIndex()), picked);
    }
}

// Texts held apart, counting how often the box takes them all in.
class CountingSource : public TextSource {
public:
    CountingSource(std::vector<std::u16string> texts, int& takenIn) : texts_(std::move(texts)), takenIn_(takenIn) {}
    std::size_t Size() const override { return texts_.Size(); }
    std::size_t Find(std::u16string_view text) const override { return texts_.Find(text); }
    TextList Texts() const override {
        ++takenIn_;
        return texts_;
    }

private:
    TextList texts_;
    int& takenIn_;
};

TEST_F(TextControls, ItemsFromASourceAreCountedAndPickedBeforeTheBoxTakesThemIn) {
    int takenIn = 0;
    cboName.AddItem(u"b");
    cboName.AddItems(std::make_unique<CountingSource>(std::vector<std::u16string>{u"d", u"B", u"a"}, takenIn));
    EXPECT_EQ(cboName.ListCount(), 4);
    cboName.UserPickItem(u"B");
    cboName.UserPickItem(u"A");  // no such item: nothing
    EXPECT_EQ(cboName.Text(), u"B");
    EXPECT_EQ(events, (std::vector<std::string>{"cboName_Click"}));
    EXPECT_EQ(takenIn, 0);
    EXPECT_EQ(cboName.ListIndex(), 2);  // after the equal "b" that came first
    EXPECT_EQ(takenIn, 1);
    cboName.AddItems(std::make_unique<CountingSource>(std::vector<std::u16string>{u"c"}, takenIn));
    cboName.AddItem(u"e");
    EXPECT_EQ(cboName.Items(), (std::vector<std::u16string>{u"a", u"b", u"B", u"c", u"d", u"e"}));
    EXPECT_EQ(cboName.List(cboName.ListIndex()), u"B");
    cboName.AddItems(std::make_unique<CountingSource>(std::vector<std::u16string>{u"f"}, takenIn));
    cboName.Clear();
    EXPECT_EQ(cboName.ListCount(), 0);
    EXPECT_EQ(takenIn, 2);  // a cleared source is never read
}

}  // namespace
}  // namespace tavrolin::forms
