/*
 * Drives a form and its controls through a headless window system and compares the resulting
 * state. Most tests start from the sample form of the fixture and change it in two ways: by calls
 * that stand for program code, such as SetText, and by calls that stand for a user, such as
 * UserSetText or UserFocus. Handlers and observers append to a list while the calls run, so the
 * order of that list shows how events nest. The last tests build forms of their own to check
 * lifetime and refused designs.
 */
#include "FormFixture.h"

#include "platform/forms/AccessKey.h"

namespace tavrolin::forms {
namespace {

using FormModel = SampleForm;

TEST_F(FormModel, EveryLoadStartsFromTheDesignedState) {
    // The handler notes the list count at the moment of loading, so the second "Load 0" shows that
    // the item added in between was gone before OnLoad ran.
    form.OnLoad = [this] { events.push_back("Load " + std::to_string(cboName.ListCount())); };
    form.OnUnload = [this] { events.push_back("Unload"); };
    form.Show(false);
    cboName.AddItem(u"Count");
    cboName.SetText(u"Count");
    txtLine.SetText(u"changed");
    chkFlag.SetValue(vbChecked);
    optA1.SetValue(true);
    cmdOther.SetDefault(true);
    cmdOK.SetVisible(false);
    form.SetCaption(u"Other");
    form.Show(false);  // shown already: only brought forward
    EXPECT_EQ(windows.BroughtToFront(), 1);
    EXPECT_EQ(txtLine.Text(), u"changed");

    form.Unload();
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(windows.IsShown(form));
    form.Show(false);
    // Show was called twice before Unload, yet there is one "Load 0" for both: showing a loaded
    // form does not load it again.
    EXPECT_EQ(events, (std::vector<std::string>{"Load 0", "Unload", "Load 0"}));
    EXPECT_EQ(cboName.Text(), u"");
    EXPECT_EQ(txtLine.Text(), u"start");
    EXPECT_EQ(chkFlag.Value(), vbUnchecked);
    EXPECT_TRUE(optA0.Value());
    EXPECT_FALSE(optA1.Value());
    EXPECT_EQ(form.DefaultButton(), &cmdOK);
    EXPECT_TRUE(cmdOK.Visible());
    EXPECT_EQ(form.Caption(), u"Sample");
    EXPECT_EQ(form.ActiveControl(), &cboName);  // the first tab stop
}

TEST_F(FormModel, EventsRunInsideTheAssignmentAndObserversHearFirst) {
    std::vector<std::string> seen;
    // The observer also gets calls with a null control, hence the test before the name is read.
    // The handle is needed later to remove it.
    const auto handle = form.AddObserver([&](Control* control, Property property) {
        if (control && property == Property::Text)
            seen.push_back(std::string(control->Name().begin(), control->Name().end()) + " text");
    });
    cboName.OnChange = [&] {
        seen.push_back("cboName_Change");
        // This assignment is made inside the change event of cboName. The events of txtLine run
        // before SetText returns, so "after proposal" comes last in the list.
        txtLine.SetText(u"m_" + cboName.Text());
        seen.push_back("after proposal");
    };
    txtLine.OnChange = [&] { seen.push_back("txtLine_Change"); };
    cboName.UserSetText(u"Count");
    EXPECT_EQ(txtLine.Text(), u"m_Count");
    EXPECT_EQ(seen, (std::vector<std::string>{"cboName text", "cboName_Change", "txtLine text", "txtLine_Change",
                                              "after proposal"}));
    form.RemoveObserver(handle);
    seen.clear();
    txtLine.SetText(u"x");
    EXPECT_EQ(seen, (std::vector<std::string>{"txtLine_Change"}));
}

TEST_F(FormModel, TabStopsSkipLabelsFramesDisabledControlsAndUnselectedOptions) {
    auto names = [this] {
        std::vector<std::u16string> out;
        // An index of 0 or more marks an element of a control array, shown as "#". The mark tells
        // that some option of the group is the stop, not which one.
        for (Control* stop : form.TabStops()) out.push_back(stop->Name() + (stop->Index() >= 0 ? u"#" : u""));
        return out;
    };
    using N = std::vector<std::u16string>;
    EXPECT_EQ(names(), (N{u"cboName", u"txtLine", u"txtNotes", u"chkFlag", u"optA#", u"optB#", u"cmdOK", u"cmdOther",
                          u"cmdCancel"}));
    // A group offers its selected option as its one tab stop, so optB moves from its place before
    // cmdOK to the end of the order.
    optB1.SetValue(true);  // its tab index is last
    txtNotes.SetEnabled(false);
    EXPECT_EQ(names(), (N{u"cboName", u"txtLine", u"chkFlag", u"optA#", u"cmdOK", u"cmdOther", u"cmdCancel", u"optB#"}));
    // The order wraps both ways: cmdCancel is followed by optB1, and going back from the first
    // stop, cboName, also reaches optB1.
    EXPECT_EQ(form.NextTabStop(&cmdCancel), &optB1);
    EXPECT_EQ(form.NextTabStop(&cboName, true), &optB1);
    // The option itself stays enabled; disabling the frame around it is enough to keep focus away.
    form.Get<Frame>(u"fraA").SetEnabled(false);
    EXPECT_FALSE(optA0.CanFocus());
}

TEST_F(FormModel, FocusMovesOnAndRefusesControlsThatCannotTakeIt) {
    form.Show(false);
    txtLine.SetFocus();
    // Disabling the control that has the focus passes the focus to the next tab stop, txtNotes.
    txtLine.SetEnabled(false);
    EXPECT_EQ(form.ActiveControl(), &txtNotes);
    // Program code that focuses a control which cannot take it gets an error, while the same
    // attempt by a user is ignored.
    EXPECT_THROW(txtLine.SetFocus(), VbError);
    EXPECT_THROW(form.Get<Label>(u"lblName").SetFocus(), VbError);
    form.UserFocus(txtLine);  // ignored
    EXPECT_EQ(form.ActiveControl(), &txtNotes);
}

TEST(AccessKeys, CaptionsMarkTheirKeyWithAnAmpersand) {
    struct Case {
        std::u16string caption;
        char16_t key;
        std::u16string shown;
    };
    // In "Fish && &chips" the doubled ampersand shows as one and marks nothing, so the key is the
    // C after the single one. A trailing ampersand has no character to mark: the key is 0 and the
    // ampersand is dropped. Keys come back in upper case.
    for (const Case& c : std::vector<Case>{{u"&Name", u'N', u"Name"},
                                           {u"Init &Value", u'V', u"Init Value"},
                                           {u"P&ublic (explicit)", u'U', u"Public (explicit)"},
                                           {u"Fish && &chips", u'C', u"Fish & chips"},
                                           {u"Cancel", 0, u"Cancel"},
                                           {u"Trailing&", 0, u"Trailing"}}) {
        EXPECT_EQ(AccessKey(c.caption), c.key) << std::string(c.caption.begin(), c.caption.end());
        EXPECT_EQ(DisplayCaption(c.caption), c.shown);
    }
}

TEST_F(FormModel, AccessKeysFocusClickOrPress) {
    form.Show(false);
    std::vector<std::string> clicks;
    cmdOther.OnClick = [&] { clicks.push_back("cmdOther"); };
    optA1.OnClick = [&](std::int32_t index) { clicks.push_back("optA " + std::to_string(index)); };
    form.UserFocus(txtLine);
    EXPECT_TRUE(form.UserAccessKey(u'n'));  // a label: the control after it
    EXPECT_EQ(form.ActiveControl(), &cboName);
    EXPECT_TRUE(form.UserAccessKey(u'F'));
    EXPECT_EQ(chkFlag.Value(), vbChecked);
    EXPECT_TRUE(form.UserAccessKey(u'1'));
    EXPECT_TRUE(optA1.Value());
    // For a button the key does two things: it moves the focus there and raises the click.
    EXPECT_TRUE(form.UserAccessKey(u't'));
    EXPECT_EQ(form.ActiveControl(), &cmdOther);
    cmdOther.SetEnabled(false);
    // A disabled button does not answer its key, and false tells the caller that nothing took it.
    // No second "cmdOther" may appear in clicks.
    EXPECT_FALSE(form.UserAccessKey(u't'));
    EXPECT_FALSE(form.UserAccessKey(u'z'));
    EXPECT_EQ(clicks, (std::vector<std::string>{"optA 1", "cmdOther"}));
}

TEST_F(FormModel, ModalShowingLastsUntilTheFormIsUnloaded) {
    bool loadedInside = false;
    // Show(true) returns after the form is closed, so checks on the modal state have to run from
    // this callback, which must be set beforehand. UserClose ends the showing.
    windows.WhileModal = [&](Form& shown) {
        loadedInside = shown.Loaded() && shown.Modal();
        EXPECT_EQ(shown.Windows().MsgBox(u"Insert a valid property name", vbExclamation, u"Tavrolin"), vbOK);
        shown.UserClose();
    };
    form.Show(true);
    EXPECT_TRUE(loadedInside);
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(windows.MessageBoxes(), (std::vector<HeadlessWindowSystem::MessageBoxRecord>{
                                          {u"Insert a valid property name", vbExclamation, u"Tavrolin"}}));
}

TEST(FormLifetime, AFormDestroyedWhileShownTakesItsWindowAlong) {
    HeadlessWindowSystem windows;
    {
        // The form lives in an inner block so that the window system outlives it and can still be
        // asked what is shown.
        Form form(windows, SampleFormDesign());
        form.Show(false);
        EXPECT_EQ(windows.ShownForms().size(), 1U);
    }
    EXPECT_TRUE(windows.ShownForms().empty());
}

TEST(FormDesigns, RefuseDuplicateNamesAndMissingFrames) {
    HeadlessWindowSystem windows;
    // Both designs are refused by the constructor: this one names two controls "a", the next puts
    // an option in a container "fra" that the design does not contain.
    FormDesign twice{u"f", u"", 100, 100, {{.Name = u"a"}, {.Name = u"a"}}};
    EXPECT_THROW(Form(windows, twice), std::logic_error);
    FormDesign orphan{u"f", u"", 100, 100, {{.Kind = ControlKind::OptionButton, .Name = u"o", .Container = u"fra"}}};
    EXPECT_THROW(Form(windows, orphan), std::logic_error);
}

}  // namespace
}  // namespace tavrolin::forms
