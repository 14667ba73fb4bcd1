#include "base/VbError.h"
#include "base/TextList.h"
#include "base/Utf8.h"
#include "platform/vbhost/ComponentType.h"
#include "platform/vbhost/FileProject.h"
#include "platform/vbhost/Host.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "platform/vbhost/ProjectFile.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace tavrolin::vbhost {
namespace {

using testing::ScratchFolder;

// Malformed project lines found by fuzzing.
TEST(ProjectFileInput, EntriesWithoutAFileNameNoComponent) {
    ScratchFolder folder;
    folder.Write("Class1.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"Customer\"\nOption Explicit\n");
    const auto vbp = folder.Write(
        "P.vbp", u"Type=Exe\nResFile32=\nRelatedDoc=  \nClass=Customer;\nClass=Customer; Class1.cls\nName=\"P\"\n");
    const ProjectFile project = ReadProjectFile(vbp);
    ASSERT_EQ(project.entries.size(), 1u);
    Host host;
    host.Open(vbp);
    ASSERT_EQ(host.Project()->VBComponents()->Count(), 1);
    EXPECT_EQ(host.Project()->VBComponents()->Item(1)->Name(), u"Customer");
}

// What a .vbp holds around its component lines: a UTF-8 byte order mark before the first one,
// add-in sections after the project, where a component line is no component.
TEST(ProjectFileInput, AByteOrderMarkAndTheSectionsAfterTheProject) {
    ScratchFolder folder;
    folder.Write("CBook.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"CBook\"\nOption Explicit\n");
    folder.Write("Late.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"Late\"\nOption Explicit\n");
    const auto vbp = folder.Path() / "P.vbp";
    std::ofstream(vbp, std::ios::binary) << "\xEF\xBB\xBF" "Class=CBook; CBook.cls\r\nName=\"P\"\r\n\r\n"
                                         << "[MS Transaction Server]\r\nClass=Late; Late.cls\r\n";
    Host host;
    host.Open(vbp);
    EXPECT_EQ(host.Project()->ClassNames(), std::vector<std::u16string>{u"CBook"});
    EXPECT_EQ(host.Project()->Name(), u"P");
}

// A project opened for one module reads that module only; the others are read when asked for,
// so that a broken form does not keep Insert from a class the project names.
TEST(ProjectFileInput, ModulesAreReadWhenNeeded) {
    ScratchFolder folder;
    folder.Write("CBook.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"CBook\"\nOption Explicit\n");
    folder.Write("frmMain.frm", u"VERSION 5.00\nBegin VB.MDIForm frmMain\nEnd\nAttribute VB_Name = \"frmMain\"\n");
    folder.Write("Broken.frm", u"VERSION 5.00\nBegin VB.Form frmBroken\n");
    const auto vbp =
        folder.Write("P.vbp", u"Form=frmMain.frm\nForm=Broken.frm\nClass=CBook; CBook.cls\nName=\"P\"\n");
    Host host;
    host.Open(vbp);
    EXPECT_EQ(host.Project()->ClassNames(), std::vector<std::u16string>{u"CBook"});
    host.SelectComponent(u"cbook");
    EXPECT_EQ(host.SelectedCodeModule().CountOfLines(), 1);
    const auto form = host.Project()->Components()[0];
    EXPECT_EQ(form->Name(), u"frmMain");
    EXPECT_EQ(form->Type(), vbide::vbext_ct_VBMDIForm);
    try {
        host.Project()->Components()[1]->CodeModule();
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::InvalidFileFormat);
        EXPECT_NE(error.Description().find(u"Broken.frm"), std::u16string::npos);
        EXPECT_NE(error.Description().find(u"P.vbp"), std::u16string::npos);
    }
}

// The .vbp is Windows-1252: names and files beyond ASCII are decoded, and a file is found under
// its UTF-8 name on disk, in a folder of other letter case, opened either way.
TEST(ProjectFileInput, NamesAndFilesBeyondAscii) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path() / u8"B\u00FCro");
    std::ofstream(folder.Path() / u8"B\u00FCro" / u8"M\u00FCller.cls", std::ios::binary)
        << "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"M\xFCller\"\r\nOption Explicit\r\n";  // Windows-1252
    const auto vbp = folder.Write("P.vbp", u"Class=M\u00FCller; b\u00FCro\\M\u00FCller.cls\nName=\"Stra\u00DFe\"\n");
    for (const bool listFailures : {false, true}) {
        Host host;
        host.Open(vbp, listFailures);
        EXPECT_EQ(host.Project()->Name(), u"Stra\u00DFe");
        EXPECT_EQ(host.Project()->ClassNames(), std::vector<std::u16string>{u"M\u00FCller"});
        host.SelectComponent(u"m\u00FCller");
        EXPECT_EQ(host.SelectedCodeModule().CountOfLines(), 1);
#ifdef _WIN32
        // The file system ignores letter case: the path stays as the project writes it.
        EXPECT_EQ(host.SelectedComponent()->Path(), folder.Path() / u8"b\u00FCro\\M\u00FCller.cls");
#else
        EXPECT_EQ(host.SelectedComponent()->Path(), folder.Path() / u8"B\u00FCro" / u8"M\u00FCller.cls");
#endif
    }
}

// A component is made when first asked for; the class names and the look-up by name give the
// same whether the project's components were made first or not: a line's stated name, a name
// only the file tells, a line's kind for a file that is no module, a resource file.
TEST(ProjectFileInput, ComponentsNotYetMadeAreNamedAsTheirLinesMakeThem) {
    ScratchFolder folder;
    folder.Write("CBook.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"CBook\"\nOption Explicit\n");
    folder.Write("Told.cls", u"VERSION 1.0 CLASS\nAttribute VB_Name = \"CTold\"\nOption Explicit\n");
    folder.Write("Tools.bas", u"Attribute VB_Name = \"Tools\"\nOption Explicit\n");
    const auto vbp = folder.Write("P.vbp", u"Module=Tools; Tools.bas\nClass=CBook; CBook.cls\nClass=Told.cls\n"
                                           u"Class=CNote; Note.txt\nResFile32=\"P.res\"\nName=\"P\"\n");
    const std::vector<std::u16string> classes{u"CBook", u"CTold", u"CNote"};
    const std::vector<std::pair<std::u16string, std::size_t>> named{
        {u"tools", 0}, {u"cbook", 1}, {u"CTOLD", 2}, {u"CNote", 3}, {u"P.res", 4}};
    for (const bool madeFirst : {false, true}) {
        const auto project = FileProject::OpenProject(vbp);
        ASSERT_EQ(project->ComponentCount(), 5u);
        if (madeFirst) project->Components();
        EXPECT_EQ(project->ClassNames(), classes) << madeFirst;
        const auto atHand = project->VBComponents()->ClassNamesAtHand();
        ASSERT_NE(atHand, nullptr);
        TextList listed;
        listed.Add(u"Held");
        atHand->AddTo(listed);
        ASSERT_EQ(listed.Size(), classes.size() + 1);
        for (std::size_t i = 0; i < classes.size(); ++i) EXPECT_EQ(listed[i + 1], classes[i]);
        for (const auto& [name, holds] : {std::pair{u"cbook", true}, {u"CTOLD", true}, {u"cnote", true},
                                          {u"Tools", false}, {u"P.res", false}, {u"Nobody", false}})
            EXPECT_EQ(atHand->Holds(name), holds) << ToUtf8(name);
        for (const auto& [name, index] : named) {
            const auto fresh = FileProject::OpenProject(vbp);
            if (madeFirst) fresh->Components();
            EXPECT_EQ(fresh->ComponentNamed(name), fresh->Component(index)) << ToUtf8(name);
        }
        EXPECT_EQ(project->ComponentNamed(u"Nobody"), nullptr);
    }
}

// A file's module type comes from its extension, in any letter case, after the last dot of its
// name; a name that starts with its dot has none.
TEST(ProjectFileInput, ModuleTypeOfAFileByItsExtension) {
    using vbide::vbext_ComponentType;
    const std::vector<std::pair<std::string, std::optional<vbext_ComponentType>>> cases{
        {"CBook.cls", vbide::vbext_ct_ClassModule}, {"sub\\Tools.BAS", vbide::vbext_ct_StdModule},
        {"a.b/Main.Frm", vbide::vbext_ct_VBForm},   {"Page.pag", vbide::vbext_ct_PropPage},
        {"x.ctl", vbide::vbext_ct_UserControl},     {"x.dob", vbide::vbext_ct_DocObject},
        {"x.dsr", vbide::vbext_ct_ActiveXDesigner}, {".cls", std::nullopt},
        {"sub/.cls", std::nullopt},                 {"sub\\.bas", std::nullopt},
        {"Book.cls/", std::nullopt},                {"Book.clsx", std::nullopt},
        {"Book", std::nullopt},                     {"..", std::nullopt},
        {"a.cls.txt", std::nullopt},                {"dir.cls/Book", std::nullopt}};
    for (const auto& [file, type] : cases) EXPECT_EQ(ModuleTypeOfName(file, false), type) << file;
    EXPECT_EQ(ModuleTypeOfName("Main.frm", true), vbide::vbext_ct_VBMDIForm);
}

}  // namespace
}  // namespace tavrolin::vbhost
