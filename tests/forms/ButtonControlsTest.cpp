/*
 * Exercises check boxes, option buttons and command buttons on the sample form without a real
 * window. The fixture's handlers append a text for each event to the shared list, and the tests
 * change values from code or through the User calls that stand for keyboard and mouse. Comparing
 * the whole list at the end checks the order of events and also that nothing else was raised.
 */
#include "FormFixture.h"

namespace tavrolin::forms {
namespace {

class ButtonControls : public SampleForm {
protected:
    void SetUp() override {
        chkFlag.OnClick = [this] { events.push_back("chkFlag_Click " + std::to_string(chkFlag.Value())); };
        for (OptionButton* option : {&optA0, &optA1, &optB0, &optB1}) {
            const std::string name(option->Name().begin(), option->Name().end());
            // Both buttons of a group share one name, so the index tells them apart: optA1 records
            // "optA_Click 1".
            option->OnClick = [this, name](std::int32_t index) {
                events.push_back(name + "_Click " + std::to_string(index));
            };
        }
        for (CommandButton* button : {&cmdOK, &cmdOther, &cmdCancel}) {
            const std::string name(button->Name().begin(), button->Name().end());
            button->OnClick = [this, name] { events.push_back(name + "_Click"); };
        }
        cmdOK.OnMouseDown = [this](std::int32_t button, std::int32_t shift, float, float) {
            events.push_back("cmdOK_MouseDown " + std::to_string(button) + " " + std::to_string(shift));
        };
    }
};

TEST_F(ButtonControls, CheckBoxHasThreeStatesAndRaisesClickOnAChange) {
    chkFlag.SetValue(vbGrayed);
    // Setting the same value again raises no Click, hence the single "chkFlag_Click 2".
    chkFlag.SetValue(vbGrayed);
    EXPECT_THROW(chkFlag.SetValue(3), VbError);
    EXPECT_THROW(chkFlag.SetValue(-1), VbError);
    EXPECT_EQ(chkFlag.Value(), vbGrayed);
    chkFlag.UserClick();  // grayed -> checked
    chkFlag.UserClick();  // checked -> unchecked
    chkFlag.SetEnabled(false);
    chkFlag.UserClick();  // disabled: ignored
    EXPECT_EQ(events, (std::vector<std::string>{"chkFlag_Click 2", "chkFlag_Click 1", "chkFlag_Click 0"}));
}

TEST_F(ButtonControls, SelectingAnOptionClearsOnlyItsOwnFrame) {
    optA1.SetValue(true);
    EXPECT_TRUE(optA1.Value());
    EXPECT_FALSE(optA0.Value());
    // The other frame keeps the selection it had from the design.
    EXPECT_TRUE(optB0.Value());
    optA1.SetValue(true);   // selected already: no Click
    optA1.UserClick();      // a user click on the selected one: Click
    optB1.UserClick();
    optB1.SetValue(false);  // clearing raises nothing
    EXPECT_FALSE(optB0.Value());
    EXPECT_EQ(events, (std::vector<std::string>{"optA_Click 1", "optA_Click 1", "optB_Click 1"}));
}

TEST_F(ButtonControls, DefaultAndCancelRolesAreExclusive) {
    cmdOther.SetDefault(true);
    EXPECT_FALSE(cmdOK.Default());
    EXPECT_EQ(form.DefaultButton(), &cmdOther);
    cmdOK.SetCancel(true);
    EXPECT_FALSE(cmdCancel.Cancel());
    EXPECT_EQ(form.CancelButton(), &cmdOK);
}

TEST_F(ButtonControls, EnterPressesTheFocusedButtonElseTheDefaultOne) {
    form.Show(false);
    form.UserPressDefault();  // focus in the name box: the default button
    // Only the mouse button goes down, which moves the focus without a Click.
    cmdOther.UserMouseDown(vbLeftButton, 0);
    form.UserPressDefault();  // focus on cmdOther
    form.UserFocus(txtLine);
    cmdOK.SetEnabled(false);
    form.UserPressDefault();  // a disabled default button is not pressed
    form.UserPressCancel();
    cmdCancel.SetVisible(false);
    // A hidden cancel button is not pressed, so cmdCancel_Click is recorded once.
    form.UserPressCancel();
    EXPECT_EQ(events, (std::vector<std::string>{"cmdOK_Click", "cmdOther_Click", "cmdCancel_Click"}));
}

TEST_F(ButtonControls, MouseDownFocusesAndReportsButtonAndShift) {
    form.Show(false);
    // The right button is 2, and shift 1 with ctrl 2 gives 3, hence "2 3" below.
    cmdOK.UserMouseDown(vbRightButton, vbShiftMask | vbCtrlMask);
    EXPECT_EQ(form.ActiveControl(), &cmdOK);
    cmdOK.SetValue(true);  // VB Value = True presses the button
    EXPECT_EQ(events, (std::vector<std::string>{"cmdOK_MouseDown 2 3", "cmdOK_Click"}));
}

}  // namespace
}  // namespace tavrolin::forms
