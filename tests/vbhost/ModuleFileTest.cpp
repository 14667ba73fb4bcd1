/*
 * Loads module files through FileComponent::LoadModule, reads them as a code editor would, and
 * checks what Save writes back. The shown lines leave out the header and attribute lines, but
 * these still belong to the text and return on saving, so a good part of the tests compare bytes
 * on disk and not lines. The rest check that a file that is malformed, missing, too large or
 * altered during reading ends in a VbError. Tests that write work in a ScratchFolder, which leaves
 * the fixtures as they are.
 */
#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/ModuleFileReader.h"
#include "VbhostFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tavrolin::vbhost {
namespace {

using testing::FixturePath;
using testing::ScratchFolder;

class RoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, SavingAnUnchangedModuleGivesBackTheSameBytes) {
    ScratchFolder folder;
    const auto path = folder.Copy(GetParam());
    // Taken before Save, which writes to the same path; read afterwards, the bytes would be
    // compared with themselves.
    const std::string before = ReadFileBytes(path);
    const auto component = FileComponent::LoadModule(path);
    // Checking Serialize ahead of Save separates the two steps: a mismatch here lies in parsing or
    // joining the text, one that shows only below lies in writing the file.
    EXPECT_EQ(component->Module()->Serialize(), before);
    component->Save();
    EXPECT_EQ(ReadFileBytes(path), before);
}

// Each name becomes a test of its own, so a fixture that changes on saving does not hide the
// results of the others.
INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip,
                         ::testing::Values("Customer.cls", "frmOrders.frm", "frmShell.frm", "sub/Tricky.bas",
                                           "Empty.cls", "NulBytes.bas", "Mixed.bas"));

TEST(ModuleFile, HidesTheHeaderAndMemberAttributes) {
    const auto component = FileComponent::LoadModule(FixturePath("Customer.cls"));
    const FileCodeModule& module = *component->Module();
    EXPECT_EQ(component->Name(), u"Customer");
    EXPECT_EQ(component->Type(), vbide::vbext_ct_ClassModule);
    EXPECT_EQ(module.Text().Header().size(), 14u);
    EXPECT_EQ(module.Lines(1), u"Option Explicit");
    EXPECT_EQ(module.Lines(6), u"Public WithEvents Address As CAddress");
    EXPECT_EQ(module.Lines(7), u"");  // the variable's attribute line is hidden
    EXPECT_EQ(module.Lines(15), u"Public Property Get Number() As Long");
    EXPECT_EQ(module.Lines(16), u"    Number = m_Number");
    // The umlaut is compared as a UTF-16 character, so this also checks that the file's bytes are
    // decoded on the way out.
    EXPECT_EQ(module.Lines(11), u"    m_Name = \"M\u00FCller\"");
    EXPECT_EQ(component->Module()->CountOfLines(), 30);
}

TEST(ModuleFile, FormHeaderWithNestedBlocksAndObjectLines) {
    const auto form = FileComponent::LoadModule(FixturePath("frmOrders.frm"));
    EXPECT_EQ(form->Name(), u"frmOrders");
    EXPECT_EQ(form->Type(), vbide::vbext_ct_VBForm);
    EXPECT_EQ(form->Module()->Lines(1), u"Option Explicit");
    EXPECT_EQ(form->Module()->CountOfLines(), 9);
    EXPECT_EQ(FileComponent::LoadModule(FixturePath("frmShell.frm"))->Type(), vbide::vbext_ct_VBMDIForm);
}

TEST(ModuleFile, TypesByExtension) {
    ScratchFolder folder;
    // A.FRM is in capitals on purpose: the extension must be matched without regard to case.
    const std::pair<const char*, vbide::vbext_ComponentType> cases[] = {
        {"A.bas", vbide::vbext_ct_StdModule},   {"A.cls", vbide::vbext_ct_ClassModule},
        {"A.FRM", vbide::vbext_ct_VBForm},      {"A.pag", vbide::vbext_ct_PropPage},
        {"A.ctl", vbide::vbext_ct_UserControl}, {"A.dob", vbide::vbext_ct_DocObject},
    };
    for (const auto& [name, type] : cases) {
        const auto component = FileComponent::LoadModule(folder.Write(name, testing::ModuleHeader(name, u"A") + u"Option Explicit\n"));
        EXPECT_EQ(component->Type(), type) << name;
        EXPECT_EQ(component->Name(), u"A") << name;
    }
}

TEST(ModuleFile, HeaderWordsAfterTheModuleAttributesAreCode) {
    ScratchFolder folder;
    // Of the four lines only the Attribute line is header. Version, Object and Begin could open
    // header lines too, but after the module attributes they count as code, which leaves three
    // shown lines.
    const auto module = testing::ModuleFromText(folder, u"Attribute VB_Name = \"M\"\nVersion = 2\nObject = 1\nBegin\n", "M.bas");
    EXPECT_EQ(module->Module()->CountOfLines(), 3);
    EXPECT_EQ(module->Module()->Lines(1), u"Version = 2");
}

TEST(ModuleFile, AnAttributeLineAfterAContinuedLineIsShown) {
    ScratchFolder folder;
    const auto module =
        testing::ModuleFromText(folder, u"x = 1 + _\nAttribute A.VB_Description = 1\nSub A()\nAttribute A.VB_UserMemId = 0\nEnd Sub\n")
            ->Module();
    EXPECT_EQ(module->CountOfLines(), 4);
    EXPECT_EQ(module->Lines(2), u"Attribute A.VB_Description = 1");
    EXPECT_EQ(module->Lines(4), u"End Sub");
}

// A module file the text store cannot hold is refused by its size, before anything is read.
TEST(ModuleFile, ATooLargeFileIsRefusedByItsSize) {
    ScratchFolder folder;
    const auto path = folder.Path() / "Huge.cls";
    // resize_file needs an existing file. The temporary stream creates it and closes at the end of
    // this statement, before the size is changed.
    std::ofstream(path, std::ios::binary).put('\n');
    std::filesystem::resize_file(path, kMaxModuleFileBytes + 1);  // sparse: nothing is written
    try {
        FileComponent::LoadModule(path);
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::OutOfMemory);
        EXPECT_NE(error.Description().find(u"Huge.cls"), std::u16string::npos) << ToUtf8(error.Description());
        // One byte over the limit gives 4000000001, so this text also pins kMaxModuleFileBytes at
        // 4000000000. Changing the constant means changing this line.
        EXPECT_NE(error.Description().find(u"4000000001 bytes"), std::u16string::npos) << ToUtf8(error.Description());
    }
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Running out of memory while reading a module is an error naming the file, not an abort.
#ifndef _WIN32  // fork and an address space limit
TEST(ModuleFile, RunningOutOfMemoryIsAnErrorNamingTheFile) {
    ScratchFolder folder;
    const auto path = folder.Path() / "Big.cls";
    std::ofstream(path, std::ios::binary).put('\n');
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    // The address space limit holds for a whole process and could not be raised again here, as the
    // hard limit is lowered too. A child takes it, so the tests that follow keep their memory.
    const pid_t child = ::fork();
    if (child == 0) {
        const rlim_t bytes = rlim_t{256} << 20;
        // 256 MiB against a file of 1 GiB: neither a copy nor a mapping of the whole file fits.
        rlimit limit{bytes, bytes};  // far below the file's size
        ::setrlimit(RLIMIT_AS, &limit);
        // A failed expectation in the child would not reach the parent, so the exit status carries
        // the result: 0 for the expected error, 3 when loading succeeds, 4 for a VbError with
        // another number or no file name, 5 for any other exception. The child leaves through
        // _exit, which skips the exit handlers and stream buffers inherited from the parent.
        int status = 3;
        try {
            FileComponent::LoadModule(path);
        } catch (const VbError& error) {
            status = error.Number() == vberr::OutOfMemory && error.Description().find(u"Big.cls") != std::u16string::npos ? 0 : 4;
        } catch (...) {
            status = 5;
        }
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An abort ends the child by a signal and makes this false. It must hold before WEXITSTATUS is
    // read, which has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
#endif

TEST(ModuleFile, EmptyAndNulFilesLoad) {
    const auto empty = FileComponent::LoadModule(FixturePath("Empty.cls"));
    EXPECT_EQ(empty->Module()->CountOfLines(), 0);
    EXPECT_EQ(empty->Module()->CountOfDeclarationLines(), 0);
    const auto nul = FileComponent::LoadModule(FixturePath("NulBytes.bas"));
    EXPECT_EQ(nul->Module()->CountOfLines(), 4);
    vbide::vbext_ProcKind kind{};
    EXPECT_EQ(nul->Module()->ProcOfLine(2, kind), u"A");
}

TEST(ModuleFile, UnreadableOrMalformedFilesAreClearErrorsNamingTheFile) {
    try {
        FileComponent::LoadModule(FixturePath("Broken.frm"));
        // FAIL returns from the test, so the Missing.cls part below runs only when Broken.frm was
        // refused.
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::InvalidFileFormat);
        EXPECT_NE(error.Description().find(u"Broken.frm"), std::u16string::npos);
        // For a malformed file the message must give the line as well as the name, so that the
        // user can find the place.
        EXPECT_NE(error.Description().find(u"line 2"), std::u16string::npos);
    }
    try {
        FileComponent::LoadModule(FixturePath("Missing.cls"));
        FAIL();
    } catch (const VbError& error) {
        EXPECT_EQ(error.Number(), vberr::FileNotFound);
        EXPECT_NE(error.Description().find(u"Missing.cls"), std::u16string::npos);
    }
    EXPECT_THROW(FileComponent::LoadModule(FixturePath("Orders.vbp")), VbError);
}

TEST(ModuleFile, SavingAChangedModuleKeepsHeaderAttributesAndCodePage) {
    ScratchFolder folder;
    const auto path = folder.Copy("Customer.cls");
    const auto component = FileComponent::LoadModule(path);
    // The curly quotes exist in the file's code page and are saved as the single bytes 0x93 and
    // 0x94, as in Windows-1252. U+4E2D does not exist there and is saved as "?", without an error.
    component->Module()->InsertLines(2, u"Private m_Note As String ' \u201Cquoted\u201D \u4E2D");
    component->Save();
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("Option Explicit\r\nPrivate m_Note As String ' \x93quoted\x94 ?\r\n\r\n"), std::string::npos);
    // With a start position of 0, rfind can match only at the very beginning, so this tests a
    // prefix.
    EXPECT_EQ(bytes.rfind("VERSION 1.0 CLASS\r\nBEGIN\r\n", 0), 0u);
    // The hidden attribute line must stay directly below its variable, although the insertion
    // above moved both down.
    EXPECT_NE(bytes.find("Public WithEvents Address As CAddress\r\nAttribute Address.VB_VarHelpID = -1\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("Attribute Number.VB_Description = \"Die Kundennummer (\x80-Konto)\"\r\n"), std::string::npos);
}

TEST(ModuleFile, AppendingAfterALastLineWithoutLineEnd) {
    ScratchFolder folder;
    const auto path = folder.Copy("Mixed.bas");
    const auto component = FileComponent::LoadModule(path);
    // A line number far past the end appends. The old last line had no line end, so it must get
    // one first, or the comment would be joined to End Sub.
    component->Module()->InsertLines(99, u"' added");
    component->Save();
    const std::string bytes = ReadFileBytes(path);
    EXPECT_TRUE(bytes.ends_with("\r\nEnd Sub\r\n' added\r\n")) << bytes;
    // The other lines keep the ends they had, here a lone line feed and a lone carriage return;
    // only the touched lines get CR LF.
    EXPECT_NE(bytes.find("Option Explicit\nDim x As Long\r'"), std::string::npos);
}

// A large module is mapped rather than copied (as a command reads it): the round trip and an
// insertion stay byte for byte, and a file cut short or written into while it is read is refused,
// not taken.
#ifndef _WIN32  // files are read, not mapped, on Windows
TEST(ModuleFile, AMappedModuleSavesByteForByteAndOneChangedWhileReadIsRefused) {
    ScratchFolder folder;
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Big\"\r\n"
                       "Option Explicit\r\n";
    // Whole procedures are added until the text passes 2 MiB. Each has a hidden attribute line and
    // one bare line feed among its CR LF ends, so a lost attribute or an evened-out line end shows
    // in the comparison.
    for (int i = 0; text.size() < (2u << 20); ++i)
        text += "Public Sub S" + std::to_string(i) + "()\r\nAttribute S" + std::to_string(i) +
                ".VB_Description = \"d\"\r\n    x = " + std::to_string(i) + "\nEnd Sub\r\n";
    const auto path = folder.Path() / "Big.cls";
    std::ofstream(path, std::ios::binary) << text;
    const auto component = FileComponent::LoadModule(path, {}, FileReading::Map);
    // Without this the test would also pass on a plain copy and say nothing about mapping.
    ASSERT_TRUE(component->Module()->Text().FileStore().Mapped());
    EXPECT_EQ(component->Module()->Serialize(), text);
    component->Module()->InsertLines(2, u"Private m_Added As Long");
    component->Save();
    EXPECT_EQ(ReadFileBytes(path), "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = "
                                   "\"Big\"\r\nOption Explicit\r\nPrivate m_Added As Long\r\n" +
                                       text.substr(text.find("Public Sub S0")));

    // Cut short, or written into in place (a line break more, so other lines than were counted).
    const std::string saved = ReadFileBytes(path);
    for (const bool cutShort : {true, false}) {
        SCOPED_TRACE(cutShort ? "cut short" : "written into");
        // Restores the full file for each round, since the first round leaves it 100 bytes long.
        std::ofstream(path, std::ios::binary) << saved;
        // The order matters: the file is mapped first, changed next and parsed last, so that the
        // change falls between opening and reading.
        FileBytes changed = ReadFileBytes(path, FileReading::Map);
        ASSERT_TRUE(changed.Mapped());
        if (cutShort) {
            ASSERT_EQ(::truncate(path.c_str(), 100), 0);
        } else {
            // Opening for both input and output keeps the contents. Two bytes in the middle are
            // overwritten, so the size stays the same and cannot give the change away. The stream
            // closes at the end of this block, which puts the bytes in the file before parsing.
            std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
            file.seekp(static_cast<std::streamoff>(saved.size() / 2));
            file << "\r\n";
        }
        try {
            ParseModule(std::move(changed), path);
            // ADD_FAILURE does not return as FAIL would, so the second kind of change is still
            // tried.
            ADD_FAILURE() << "a module changed while it was read was taken";
        } catch (const VbError& error) {
            EXPECT_EQ(error.Number(), vberr::FileChangedOnDisk);
            EXPECT_NE(ToUtf8(error.Description()).find(path.string()), std::string::npos);
        }
    }
}
#endif

}  // namespace
}  // namespace tavrolin::vbhost
