#include "base/VbError.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

#include <future>

namespace tavrolin::vbhost {
namespace {

using testing::FixturePath;
using testing::ScratchFolder;

TEST(Project, ComponentsInOrderWithTypesAndNames) {
    Host host;
    host.Open(FixturePath("Orders.vbp"));  // Module line names sub\TRICKY.BAS: backslash, other case
    const auto project = host.Vbe()->ActiveVBProject();
    ASSERT_TRUE(project);
    const auto components = project->VBComponents();
    const std::pair<const char16_t*, vbide::vbext_ComponentType> expected[] = {
        {u"frmOrders", vbide::vbext_ct_VBForm},      {u"Customer", vbide::vbext_ct_ClassModule},
        {u"Tricky", vbide::vbext_ct_StdModule},      {u"frmShell", vbide::vbext_ct_VBMDIForm},
        {u"readme.txt", vbide::vbext_ct_RelatedDocument}, {u"Orders.res", vbide::vbext_ct_ResFile},
    };
    ASSERT_EQ(components->Count(), 6);
    for (std::int32_t i = 1; i <= 6; ++i) {
        EXPECT_EQ(components->Item(i)->Name(), expected[i - 1].first);
        EXPECT_EQ(components->Item(i)->Type(), expected[i - 1].second);
        EXPECT_EQ(components->Item(i)->CodeModule() != nullptr, i <= 4);
    }
    EXPECT_THROW(components->Item(7), VbError);
    EXPECT_EQ(host.Project()->Name(), u"OrdersDemo");
    EXPECT_EQ(host.Project()->ClassNames(), std::vector<std::u16string>{u"Customer"});
    EXPECT_EQ(host.Vbe()->SelectedVBComponent()->Name(), u"frmOrders");
}

TEST(Project, AComponentFileThatCannotBeReadIsNamedWhenItsCodeIsNeeded) {
    ScratchFolder folder;
    folder.Copy("Customer.cls");
    const auto vbp = folder.Write("P.vbp", u"Type=Exe\nClass=Gone; gone\\Gone.cls\nForm=frmGone.frm\n"
                                           u"Class=Customer; Customer.cls\nName=\"P\"\n");
    Host host;
    host.Open(vbp);
    const auto project = host.Vbe()->ActiveVBProject()->VBComponents();
    ASSERT_EQ(project->Count(), 3);
    EXPECT_EQ(project->Item(2)->Name(), u"frmGone");  // no header to read: the file's stem
    host.SelectComponent(u"customer");
    EXPECT_GT(host.SelectedCodeModule().CountOfLines(), 0);
    for (const char16_t* name : {u"Gone", u"frmGone"}) {
        host.SelectComponent(name);
        try {
            host.SelectedCodeModule();
            FAIL() << ToUtf8(name);
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::FileNotFound);
            EXPECT_NE(error.Description().find(name + std::u16string(u".")), std::u16string::npos)
                << ToUtf8(error.Description());
            EXPECT_NE(error.Description().find(u"P.vbp"), std::u16string::npos);
        }
    }
    EXPECT_THROW(host.Open(folder.Path() / "Nope.vbp"), VbError);
}

// A path is resolved when the module is first read, against the folder as it is then: a file
// put there (in other letter case, in a folder of other case) after the project was opened is
// found, and one there as written is taken as it is.
TEST(Project, AComponentsPathIsFoundWhenItIsFirstRead) {
    ScratchFolder folder;
    const auto vbp = folder.Write("P.vbp", u"Type=Exe\nClass=Late; Sub\\late.cls\nModule=Here; here.bas\nName=\"P\"\n");
    Host host;
    host.Open(vbp);
    std::filesystem::create_directory(folder.Path() / "SUB");
    folder.Write("SUB/LATE.CLS", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"Late\"\nOption Explicit\n");
    folder.Write("here.bas", u"Attribute VB_Name = \"Here\"\nOption Explicit\n");
    folder.Write("HERE.BAS", u"Attribute VB_Name = \"Other\"\nOption Explicit\n");
    const auto late = host.Project()->ComponentNamed(u"late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->Module()->CountOfLines(), 1);
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::equivalent(late->Path(), folder.Path() / "SUB" / "LATE.CLS"));
#else
    EXPECT_EQ(late->Path(), folder.Path() / "SUB" / "LATE.CLS");
#endif
    const auto here = host.Project()->ComponentNamed(u"Here");
    ASSERT_TRUE(here);
    EXPECT_EQ(here->Path(), folder.Path() / "here.bas");
    EXPECT_EQ(here->Name(), u"Here");
}

TEST(Host, SelectsComponentsPutsTheCaretAndSaves) {
    ScratchFolder folder;
    folder.Copy("Orders.vbp");
    for (const char* name : {"frmOrders.frm", "Customer.cls", "sub", "frmShell.frm"}) folder.Copy(name);
    Host host;
    host.Open(folder.Path() / "Orders.vbp");
    host.SelectComponent(u"customer");
    EXPECT_EQ(host.Vbe()->SelectedVBComponent()->Name(), u"Customer");
    host.PutCaretOnFileLine(31);  // an attribute line below the Get heading
    std::int32_t sl = 0, sc = 0, el = 0, ec = 0;
    host.SelectedComponent()->CodeModule()->CodePane()->GetSelection(sl, sc, el, ec);
    EXPECT_EQ(sl, 15);
    EXPECT_EQ(sc, 1);
    EXPECT_THROW(host.SelectComponent(u"Nobody"), VbError);

    EXPECT_FALSE(host.SelectedComponent()->HasUnsavedChanges());
    host.SelectedComponent()->CodeModule()->InsertLines(1, u"' touched");
    EXPECT_TRUE(host.SelectedComponent()->HasUnsavedChanges());
    EXPECT_EQ(host.SaveModified(), 1u);
    EXPECT_FALSE(host.SelectedComponent()->HasUnsavedChanges());
    EXPECT_NE(ReadFileBytes(folder.Path() / "Customer.cls").find("Attribute VB_Description = \"Ein Kunde mit Adresse \x96 f\xfcr die Rechnung\"\r\n' touched\r\nOption Explicit"),
              std::string::npos);
    EXPECT_EQ(ReadFileBytes(folder.Path() / "frmOrders.frm"), ReadFileBytes(FixturePath("frmOrders.frm")));
}

TEST(Host, OpensOneModuleFile) {
    Host host;
    host.Open(FixturePath("frmShell.frm"));
    EXPECT_EQ(host.Project()->Components().size(), 1u);
    EXPECT_EQ(host.SelectedComponent()->Name(), u"frmShell");
}

// Open's reading on another thread, while this one opens the same files in another host, then
// shown: the same project as Open gives (the workbench reads while its window is made).
TEST(Host, AProjectReadOnAnotherThreadIsShownAsOpenShowsIt) {
    for (const bool listFailures : {true, false}) {
        auto read = std::async(std::launch::async,
                               [&] { return Host::Read(FixturePath("Orders.vbp"), listFailures, FileReading::Copy); });
        Host meanwhile;
        meanwhile.Open(FixturePath("Orders.vbp"), listFailures);
        meanwhile.SelectComponent(u"Customer");
        EXPECT_GT(meanwhile.SelectedCodeModule().CountOfLines(), 0);
        Host host;
        host.Show(read.get());
        ASSERT_EQ(host.Project()->Components().size(), meanwhile.Project()->Components().size());
        for (std::size_t i = 0; i < host.Project()->Components().size(); ++i)
            EXPECT_EQ(host.Project()->Components()[i]->Name(), meanwhile.Project()->Components()[i]->Name());
        EXPECT_EQ(host.SelectedComponent()->Name(), u"frmOrders");
        host.SelectComponent(u"Customer");
        EXPECT_EQ(host.SelectedCodeModule().Lines(1, host.SelectedCodeModule().CountOfLines()),
                  meanwhile.SelectedCodeModule().Lines(1, meanwhile.SelectedCodeModule().CountOfLines()));
    }
    EXPECT_THROW(Host::Read(FixturePath("missing.vbp"), true, FileReading::Copy), VbError);
}

TEST(CommandBars, ClickReachesTheHandlerWhileItsEventObjectLives) {
    Host host;
    const auto vbe = host.Vbe();
    const auto button = vbe->CommandBars()->Item(u"Add-Ins")->Controls()->Add(vbide::msoControlButton);
    button->SetCaption(u"&Tavrolin");
    EXPECT_EQ(host.ButtonCaptions(u"Add-Ins"), std::vector<std::u16string>{u"&Tavrolin"});
    int clicks = 0;
    auto events = vbe->Events()->CommandBarEvents(button);
    events->SetClickHandler([&](const std::shared_ptr<vbide::CommandBarControl>& control, bool&, bool&) {
        EXPECT_EQ(control, button);
        ++clicks;
    });
    EXPECT_TRUE(host.ClickButton(u"Add-Ins", u"&Tavrolin"));
    EXPECT_FALSE(host.ClickButton(u"Add-Ins", u"Other"));
    events.reset();
    EXPECT_FALSE(host.ClickButton(u"Add-Ins", u"&Tavrolin"));
    EXPECT_EQ(clicks, 1);

    button->Delete();
    EXPECT_TRUE(host.ButtonCaptions(u"Add-Ins").empty());
    EXPECT_THROW(vbe->CommandBars()->Item(u"No Such Bar"), VbError);
}

class RecordingAddIn : public vbide::IDTExtensibility {
public:
    explicit RecordingAddIn(std::vector<std::string>& log) : log_(log) {}
    void IDTExtensibility_OnConnection(const std::shared_ptr<vbide::VBE>& vbe, vbide::vbext_ConnectMode mode,
                                       const std::shared_ptr<vbide::AddIn>& addIn) override {
        log_.push_back("connect " + std::to_string(mode) + (vbe && addIn ? " with objects" : ""));
    }
    void IDTExtensibility_OnDisconnection(vbide::vbext_DisconnectMode mode) override {
        log_.push_back("disconnect " + std::to_string(mode));
    }
    void IDTExtensibility_OnStartupComplete() override { log_.push_back("startup complete"); }
    void IDTExtensibility_OnAddInsUpdate() override {}

private:
    std::vector<std::string>& log_;
};

TEST(AddIns, CreatedByProgIdConnectedAndDisconnected) {
    std::vector<std::string> log;
    {
        Host host;
        host.RegisterAddIn(u"Tavrolin.Connect", [&] { return std::make_shared<RecordingAddIn>(log); });
        host.ConnectAddIn(u"tavrolin.connect", vbide::vbext_cm_External);
        EXPECT_TRUE(host.IsConnected(u"Tavrolin.Connect"));
        EXPECT_THROW(host.ConnectAddIn(u"Tavrolin.Connect"), VbError);
        EXPECT_TRUE(host.DisconnectAddIn(u"Tavrolin.Connect"));
        EXPECT_FALSE(host.DisconnectAddIn(u"Tavrolin.Connect"));
        host.ConnectAddIn(u"Tavrolin.Connect", vbide::vbext_cm_Startup);
        try {
            host.ConnectAddIn(u"Other.Connect");
            FAIL();
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), 429);
        }
    }  // the host shuts down
    EXPECT_EQ(log, (std::vector<std::string>{"connect 2 with objects", "disconnect 1", "connect 1 with objects",
                                             "startup complete", "disconnect 0"}));
}

}  // namespace
}  // namespace tavrolin::vbhost

namespace tavrolin::vbhost {
namespace {

TEST(Project, TheExampleProjectOpensAndSavesUnchanged) {
    ScratchFolder folder;
    std::filesystem::copy(std::filesystem::path(TAVROLIN_TEST_DATA) / ".." / ".." / "examples" / "Library", folder.Path());
    Host host;
    host.Open(folder.Path() / "Library.vbp");
    ASSERT_EQ(host.Project()->Components().size(), 5u);
    EXPECT_EQ(host.Project()->ClassNames(), (std::vector<std::u16string>{u"CBook", u"CMember", u"CLoans"}));
    std::vector<std::string> before;
    for (const auto& component : host.Project()->Components()) before.push_back(ReadFileBytes(component->Path()));
    host.SaveAll();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ReadFileBytes(host.Project()->Components()[i]->Path()), before[i]) << i;
}

}  // namespace
}  // namespace tavrolin::vbhost
