/*
 * Exercises Connect through the events an IDE sends to an add-in: connection, completed startup,
 * button clicks and disconnection. Fake IDE objects hold the buttons, and a headless window system
 * records shown forms and message boxes, so the checks read those records instead of a screen.
 * Most tests share the fixture's one Connect and its AddinModule; those that run several cases
 * build their own, so that records of one case do not count in the next. The later tests make a
 * step fail and check both what the user is told and what state remains.
 */
#include "addin/Connect.h"

#include "addin/Addin.h"

#include "testing/FakeIde.h"
#include "../testing/RecordingClipboard.h"
#include "../testing/ScopedEnvFolder.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tavrolin {
namespace {

using testing::FakeAddIn;
using testing::FakeVBE;
using Box = forms::HeadlessWindowSystem::MessageBoxRecord;

// Windows that can refuse to show a form.
class Windows : public forms::HeadlessWindowSystem {
public:
    // Throws before the base class is reached, so a refused form is not recorded as shown.
    // FailShow is tested first and wins when both flags are set.
    void ShowForm(forms::Form& form, bool modal) override {
        if (FailShow) throw VbError(7, u"Out of memory");
        if (BreakShow) throw std::runtime_error("window system broken");
        HeadlessWindowSystem::ShowForm(form, modal);
    }
    // Stays in force until the test clears it.
    bool FailShow = false;
    bool BreakShow = false;  // fails with an exception that is not a raised error
};

// Members are built in the order they are declared: the windows and clipboard must exist before
// the module that is given them, and the module before connect_. They are destroyed in reverse, so
// the module's users go first.
class ConnectTest : public ::testing::Test {
protected:
    void ConnectWith(vbide::vbext_ConnectMode mode) { connect_.IDTExtensibility_OnConnection(ide_, mode, addIn_); }
    void Disconnect() { connect_.IDTExtensibility_OnDisconnection(vbide::vbext_dm_UserClosed); }
    std::size_t Buttons() const { return ide_->AddIns->Buttons.size(); }
    // HasDialogForm is asked first, so DialogForm is reached only when there is a form.
    bool DialogShown() { return connect_.HasDialogForm() && windows_.IsShown(connect_.DialogForm().Window()); }

    Windows windows_;
    testing::RecordingClipboard clipboard_;
    std::shared_ptr<AddinModule> module_ = std::make_shared<AddinModule>(windows_, clipboard_, ProgramStart{vbSModeAutomation, {}});
    Connect connect_{module_};
    std::shared_ptr<FakeVBE> ide_ = std::make_shared<FakeVBE>();
    std::shared_ptr<FakeAddIn> addIn_ = std::make_shared<FakeAddIn>();
};

TEST_F(ConnectTest, TheConnectModeDecidesWhenTheButtonComesAndWhetherTheDialogShows) {
    // The expected state right after OnConnection, before any other event is sent.
    struct Case {
        vbide::vbext_ConnectMode mode;
        std::size_t buttonsAtOnce;
        bool dialogShown;
    };
    const Case cases[] = {{vbide::vbext_cm_AfterStartup, 1, false},
                          {vbide::vbext_cm_Startup, 0, false},
                          {vbide::vbext_cm_External, 1, true},
                          {vbide::vbext_cm_CommandLine, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // A window system, Connect and IDE for this case alone, so buttons and boxes left by an
        // earlier mode cannot affect the counts.
        forms::HeadlessWindowSystem windows;
        Connect connect(std::make_shared<AddinModule>(windows, clipboard_, ProgramStart{}));
        auto ide = std::make_shared<FakeVBE>();
        connect.IDTExtensibility_OnConnection(ide, c.mode, addIn_);
        EXPECT_EQ(connect.VBInstance(), ide);
        EXPECT_EQ(connect.AddInInst(), addIn_);
        EXPECT_EQ(ide->AddIns->Buttons.size(), c.buttonsAtOnce);
        EXPECT_EQ(connect.HasDialogForm() && windows.IsShown(connect.DialogForm().Window()), c.dialogShown);
        // In Startup mode the button waits for the second event: none after OnConnection, one
        // after OnStartupComplete.
        if (c.mode == vbide::vbext_cm_Startup) {
            connect.IDTExtensibility_OnStartupComplete();
            EXPECT_EQ(ide->AddIns->Buttons.size(), 1u);
        }
        // Stops the test here if there is no button, since back() on an empty vector is undefined.
        ASSERT_FALSE(ide->AddIns->Buttons.empty());
        EXPECT_EQ(ide->AddIns->Buttons.back()->Caption, u"&Tavrolin");
        EXPECT_TRUE(windows.MessageBoxes().empty());
    }
}

TEST_F(ConnectTest, ASecondConnectionChangesNothing) {
    ConnectWith(vbide::vbext_cm_AfterStartup);
    auto other = std::make_shared<FakeVBE>();
    // The External mode is chosen because it shows the dialog when it is acted on, so a second
    // connection that took effect would show up both in `other` and in DialogShown.
    connect_.IDTExtensibility_OnConnection(other, vbide::vbext_cm_External, std::make_shared<FakeAddIn>());
    EXPECT_EQ(Buttons(), 1u);
    EXPECT_TRUE(other->AddIns->Buttons.empty());
    EXPECT_EQ(connect_.VBInstance(), ide_);
    EXPECT_EQ(connect_.AddInInst(), addIn_);
    EXPECT_FALSE(DialogShown());
}

TEST_F(ConnectTest, TheButtonShowsTheDialogModelessAndAgainOnlyBringsItForward) {
    ConnectWith(vbide::vbext_cm_AfterStartup);
    // Click gives 1 while the button's handler is connected; the disconnection test below expects
    // 0 once it is gone.
    ASSERT_EQ(ide_->EventSource->Click(ide_->AddIns->Buttons.front()), 1);
    ASSERT_TRUE(DialogShown());
    frmTavrolin& dialog = connect_.DialogForm();
    EXPECT_FALSE(dialog.Window().Modal());
    EXPECT_EQ(dialog.VBInstance, ide_);
    EXPECT_EQ(dialog.Connect, &connect_);

    // Text typed into the open window serves as a mark: it must still be there after the second
    // click.
    dialog.Window().Get<forms::ComboBox>(u"cboName").SetText(u"Count");
    ide_->EventSource->Click(ide_->AddIns->Buttons.front());
    // The same address shows that the second click reused the form object.
    EXPECT_EQ(&connect_.DialogForm(), &dialog);
    EXPECT_EQ(windows_.BroughtToFront(), 1);
    EXPECT_EQ(dialog.Window().Get<forms::ComboBox>(u"cboName").Text(), u"Count");  // not loaded again
}

TEST_F(ConnectTest, HideUnloadsTheWindowAndKeepsTheObject) {
    ConnectWith(vbide::vbext_cm_External);
    frmTavrolin& dialog = connect_.DialogForm();
    // Hiding unloads the window, but the form object stays with connect_, so the reference taken
    // above is still good.
    connect_.Hide(dialog);
    EXPECT_FALSE(dialog.Window().Loaded());
    EXPECT_EQ(&connect_.DialogForm(), &dialog);
}

TEST_F(ConnectTest, DisconnectionClosesTheDialogRemovesTheButtonAndClearsTheFields) {
    ConnectWith(vbide::vbext_cm_External);
    // Copied out of the list, because disconnection empties the list and the button is clicked
    // once more afterwards.
    const auto button = ide_->AddIns->Buttons.front();
    ASSERT_TRUE(DialogShown());
    Disconnect();
    EXPECT_TRUE(windows_.ShownForms().empty());
    EXPECT_EQ(Buttons(), 0u);
    EXPECT_FALSE(connect_.HasDialogForm());
    EXPECT_EQ(connect_.AddInInst(), nullptr);
    EXPECT_EQ(connect_.MenuHandler1(), nullptr);
    EXPECT_EQ(connect_.VBInstance(), ide_);  // kept
    // A late click on the removed button must reach no handler and cause no message.
    EXPECT_EQ(ide_->EventSource->Click(button), 0);
    EXPECT_TRUE(windows_.MessageBoxes().empty());

    // Connecting again starts over.
    ConnectWith(vbide::vbext_cm_AfterStartup);
    EXPECT_EQ(Buttons(), 1u);
    EXPECT_EQ(connect_.AddInInst(), addIn_);
}

TEST_F(ConnectTest, DisconnectionAfterTheButtonIsGoneStillClearsTheFields) {
    ConnectWith(vbide::vbext_cm_AfterStartup);
    // Disconnection now finds no button to remove, and clearing the fields must not depend on that
    // removal.
    ide_->AddIns->Buttons.clear();  // removed by someone else
    Disconnect();
    EXPECT_EQ(connect_.AddInInst(), nullptr);
    EXPECT_EQ(connect_.MenuHandler1(), nullptr);
    EXPECT_FALSE(connect_.HasDialogForm());
    Disconnect();  // twice: nothing left to remove, still no report
    EXPECT_TRUE(windows_.MessageBoxes().empty());
}

TEST_F(ConnectTest, NothingEscapesTheButtonsClickAndEveryFailureIsTold) {
    ConnectWith(vbide::vbext_cm_AfterStartup);
    // First a raised VB error, whose own text is shown, then a plain C++ exception, whose text is
    // shown after "Internal error: ".
    windows_.FailShow = true;
    EXPECT_EQ(ide_->EventSource->Click(ide_->AddIns->Buttons.front()), 1);
    // Cleared before the next step because FailShow would otherwise still throw first and hide the
    // second kind of failure.
    windows_.FailShow = false;
    windows_.BreakShow = true;
    // The form object is there even though showing it failed. Its window is unloaded so that the
    // next click has to show it again and gets to the second failure.
    connect_.DialogForm().Window().Unload();
    EXPECT_NO_THROW(ide_->EventSource->Click(ide_->AddIns->Buttons.front()));
    // Comparing the whole list also proves that each click gave exactly one message, in this
    // order.
    EXPECT_EQ(windows_.MessageBoxes(), (std::vector<Box>{{u"Out of memory", forms::vbCritical, u"Tavrolin"},
                                                          {u"Internal error: window system broken", forms::vbCritical, u"Tavrolin"}}));
}

TEST_F(ConnectTest, MenuFailuresAreReportedOnceAndTheConnectionStays) {
    const std::vector<Box> menuFailure = {{u"Unable to create necessary menu items", forms::vbCritical, u"Tavrolin"}};
    // With no bar to put the button on, creating the menu fails during OnConnection itself.
    ide_->Bars->Bars.clear();  // no "Add-Ins" bar
    ConnectWith(vbide::vbext_cm_AfterStartup);
    EXPECT_EQ(windows_.MessageBoxes(), menuFailure);
    EXPECT_EQ(connect_.AddInInst(), addIn_);
    Disconnect();
    EXPECT_EQ(windows_.MessageBoxes(), menuFailure);  // disconnection reports nothing

    // Emptied so that the second half can be compared with the same one-message list.
    windows_.ClearMessageBoxes();
    auto ide = std::make_shared<FakeVBE>();
    // Now the bar exists but adding to it fails, and in Startup mode that happens at
    // OnStartupComplete.
    ide->AddIns->FailAdd = true;
    connect_.IDTExtensibility_OnConnection(ide, vbide::vbext_cm_Startup, addIn_);
    connect_.IDTExtensibility_OnStartupComplete();
    EXPECT_EQ(windows_.MessageBoxes(), menuFailure);
}

TEST_F(ConnectTest, ConnectionFailuresAreReportedAndKeepWhatWasSet) {
    // In External mode the dialog is shown as part of connecting, so this failure comes from
    // OnConnection. The message is the connection's own, not the error's "Out of memory" as after
    // a click.
    windows_.FailShow = true;
    ConnectWith(vbide::vbext_cm_External);
    EXPECT_EQ(windows_.MessageBoxes(), (std::vector<Box>{{u"Unable to correctly connect the add-in", forms::vbCritical, u"Tavrolin"}}));
    EXPECT_EQ(connect_.AddInInst(), addIn_);
    // The button was made before the dialog failed, and it is not taken back.
    EXPECT_EQ(Buttons(), 1u);
}

TEST_F(ConnectTest, AnUnconnectedObjectCannotCreateItsMenu) {
    // Called without a connection, so there is no IDE to add a button to. The failure ends in a
    // message and not in an exception.
    connect_.CreateMenuItems();
    EXPECT_EQ(windows_.MessageBoxes(), (std::vector<Box>{{u"Unable to create necessary menu items", forms::vbCritical, u"Tavrolin"}}));
}

TEST_F(ConnectTest, DisconnectionSavesRememberedProperties) {
    testing::ScopedHistoryFile history;
    ConnectWith(vbide::vbext_cm_External);
    frmTavrolin& dialog = connect_.DialogForm();
    dialog.Window().Get<forms::ComboBox>(u"cboName").SetText(u"Count");
    // Puts the property in the module's list; the test expects it in the file once disconnection
    // is done.
    RememberProperty(module_->Remembered(), dialog);
    Disconnect();
    // `Count;;m_Count` is 14 characters long, so the comparison covers the start of the record and
    // leaves the rest open.
    EXPECT_EQ(ReadFileBytes(history.Path()).substr(0, 14), "Count;;m_Count");
}

// A history that could not be read is never saved over; the user is told so once, whatever
// the sessions after.
TEST_F(ConnectTest, RememberedPropertiesThatCannotBeSavedAreToldOnce) {
    // Two kinds of unreadable history: something that is no regular file, and a text file in
    // another format.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "text");
        testing::ScopedHistoryFile history;
#ifdef _WIN32
        // No FIFOs: a folder by the file's name cannot be read as one either.
        if (fifo) ASSERT_TRUE(std::filesystem::create_directory(history.Path()));
#else
        // Opening a FIFO for plain reading waits for a writer, and there is none here, so code
        // that did so would hang this test.
        if (fifo) ASSERT_EQ(::mkfifo(history.Path().c_str(), 0600), 0);
#endif
        else ReplaceFileAtomically(history.Path(), "[Settings]\r\nKey=Value\r\n");
        forms::HeadlessWindowSystem windows;
        // Made once, outside the session loop: both sessions share this module, while each gets a
        // Connect of its own from the factory.
        const auto module = std::make_shared<AddinModule>(windows, clipboard_, ProgramStart{vbSModeAutomation, {}});
        const AddInFactory create = ConnectFactory(module);
        // Both sessions have something to save and both end in a disconnection, yet one message is
        // expected in total.
        for (int session = 0; session < 2; ++session) {
            const auto connect = std::dynamic_pointer_cast<Connect>(create());
            connect->IDTExtensibility_OnConnection(ide_, vbide::vbext_cm_External, addIn_);
            frmTavrolin& dialog = connect->DialogForm();
            dialog.Window().Get<forms::ComboBox>(u"cboName").SetText(u"Count");
            RememberProperty(module->Remembered(), dialog);
            connect->IDTExtensibility_OnDisconnection(vbide::vbext_dm_UserClosed);
        }
        // Ends the test unless there is exactly one box, which also makes the calls to front()
        // below valid.
        ASSERT_EQ(windows.MessageBoxes().size(), 1u);
        EXPECT_EQ(windows.MessageBoxes().front().Style, forms::vbCritical);
        // The message must name the file, so the user can tell which one was left alone.
        EXPECT_NE(windows.MessageBoxes().front().Prompt.find(history.Path().u16string()), std::u16string::npos);
#ifdef _WIN32
        if (fifo) EXPECT_TRUE(std::filesystem::is_directory(history.Path()));
#else
        // Replacing the file would have put a regular one in its place, so the kind of file shows
        // whether it was touched.
        if (fifo) EXPECT_TRUE(std::filesystem::is_fifo(history.Path()));
#endif
        else EXPECT_EQ(ReadFileBytes(history.Path()), "[Settings]\r\nKey=Value\r\n");
    }
}

}  // namespace
}  // namespace tavrolin
