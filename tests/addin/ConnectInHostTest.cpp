/*
 * Takes the add-in through one whole life in the host: open a project, register the factory,
 * connect, click the button, disconnect. The click creates the dialog, which takes the component
 * selected in the host as its target. Disconnecting must take away both the button and the window,
 * without a message box.
 */
#include "addin/Addin.h"
#include "addin/Connect.h"

#include "../testing/RecordingClipboard.h"
#include "../testing/ScopedEnvFolder.h"
#include "dialog/frmTavrolin.h"
#include "history/HistoryStore.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/os/StartMode.h"
#include "platform/vbhost/Host.h"

#include <gtest/gtest.h>

namespace tavrolin {
namespace {

// The connection object in the built-in IDE host, found there by its programmatic identifier.
TEST(ConnectInHost, TheHostLoadsClicksAndUnloadsTheAddIn) {
    testing::ScopedHistoryFile history;
    forms::HeadlessWindowSystem windows;
    testing::RecordingClipboard clipboard;
    vbhost::Host host;
    host.Open(TAVROLIN_TEST_DATA "/../../examples/Library/Library.vbp");
    host.SelectComponent(u"CBook");
    host.RegisterAddIn(u"Tavrolin.Connect", ConnectFactory(windows, clipboard));

    // The lookup ignores case: the add-in was registered as "Tavrolin.Connect". The cast gives
    // null for a failed connection as well as for an object of another type.
    const auto connect = std::dynamic_pointer_cast<Connect>(
        host.ConnectAddIn(u"tavrolin.connect", vbide::vbext_cm_AfterStartup));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(host.ButtonCaptions(u"Add-Ins"), std::vector<std::u16string>{u"&Tavrolin"});
    EXPECT_FALSE(connect->HasDialogForm());

    EXPECT_TRUE(host.ClickButton(u"Add-Ins", u"&Tavrolin"));
    frmTavrolin& dialog = connect->DialogForm();
    ASSERT_TRUE(windows.IsShown(dialog.Window()));
    ASSERT_NE(dialog.TargetComponent(), nullptr);
    EXPECT_EQ(dialog.TargetComponent()->Name(), u"CBook");
    EXPECT_TRUE(dialog.Window().Get<forms::CommandButton>(u"cmdInsert").Enabled());

    EXPECT_TRUE(host.DisconnectAddIn(u"Tavrolin.Connect"));
    EXPECT_TRUE(host.ButtonCaptions(u"Add-Ins").empty());
    // With the button gone the click finds nothing to press and reports false.
    EXPECT_FALSE(host.ClickButton(u"Add-Ins", u"&Tavrolin"));
    EXPECT_TRUE(windows.ShownForms().empty());
    EXPECT_TRUE(windows.MessageBoxes().empty());
}

}  // namespace
}  // namespace tavrolin
