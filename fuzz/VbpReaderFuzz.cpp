// The .vbp reader and opening a project in the IDE host, on arbitrary project files over a small
// folder of real modules: opening either fails with an error that names the project or gives
// one component per listed entry, in the file's order.

#include "FuzzInput.h"
#include "base/VbError.h"
#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "base/Utf8.h"
#include "platform/vbhost/Host.h"
#include "platform/vbhost/ProjectFile.h"

#include <cstdio>
#include <filesystem>

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

constexpr std::u16string_view kPieces[] = {
    u"Type=Exe\r\n", u"Name=\"Project1\"\r\n", u"Form=", u"Module=", u"Class=", u"UserControl=",
    u"PropertyPage=", u"UserDocument=", u"Designer=", u"RelatedDoc=", u"ResFile32=", u"Reference=",
    u"Object=", u"[MS Transaction Server]\r\n", u"Module1; ", u"Customer; ", u"Module1.bas", u"Class1.cls",
    u"CLASS1.CLS", u"Sub\\Form1.frm", u"sub/form1.FRM", u"Missing.cls", u"Empty.cls", u"Sub", u"Sub\\",
    u"\"", u";", u"=", u" ", u"\t", u"\r\n", u"\r", u"\n", u"\\", u"/", u".", u"..", u"\u00e9", u"Project.RES",
};

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = MakeScratchFolder("vbp");
        std::filesystem::create_directories(f / "Sub");
        ReplaceFileAtomically(f / "Class1.cls",
                              "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                              "Attribute VB_Name = \"Customer\"\r\nOption Explicit\r\n");
        ReplaceFileAtomically(f / "Module1.bas", "Attribute VB_Name = \"Module1\"\r\nSub Main()\r\nEnd Sub\r\n");
        ReplaceFileAtomically(f / "Sub" / "Form1.frm",
                              "VERSION 5.00\r\nBegin VB.Form Form1\r\nEnd\r\nAttribute VB_Name = \"Form1\"\r\n");
        ReplaceFileAtomically(f / "Empty.cls", "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"Empty\"\r\n");
        ReplaceFileAtomically(f / "Project.RES", std::string("\0\0\0\0", 4));
        return f;
    }();
    return folder;
}

// Raw bytes may name any path; those that reach the kernel's own files are left out, as reading
// them tells nothing about the reader.
bool NamesSystemFiles(const std::string& bytes) {
    for (const char* part : {"dev", "proc", "sys", "run"})
        if (bytes.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    std::string bytes;
    if (input.ConsumeBool()) {
        bytes = input.ConsumeRandomLengthString(2048);
        if (NamesSystemFiles(bytes)) return 0;
    } else {
        std::u16string text;
        const std::size_t pieces = input.ConsumeIntegralInRange<std::size_t>(0, 64);
        for (std::size_t i = 0; i < pieces && input.remaining_bytes() > 0; ++i)
            text += kPieces[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kPieces) - 1)];
        bytes = EncodeAnsi(text);
    }
    const std::filesystem::path vbp = Folder() / "Project1.vbp";
    ReplaceFileAtomically(vbp, bytes);
    FailureContext() = [&] { std::fprintf(stderr, "project file: \"%s\"\n", bytes.c_str()); };

    const vbhost::ProjectFile project = vbhost::ReadProjectFile(vbp);
    for (const vbhost::ProjectEntry& entry : project.entries) {
        FUZZ_CHECK(!entry.path.empty());
        FUZZ_CHECK(entry.type >= vbide::vbext_ct_StdModule && entry.type <= vbide::vbext_ct_ActiveXDesigner);
    }

    vbhost::Host host;
    host.Open(vbp);  // only the project file is read now
    const auto components = host.Project()->VBComponents();
    FUZZ_CHECK(components->Count() == static_cast<std::int32_t>(project.entries.size()));
    for (std::int32_t i = 1; i <= components->Count(); ++i) {
        const auto component = components->Item(i);
        // A module's type comes from its file; a listed document stays a document without code.
        const auto listed = project.entries[static_cast<std::size_t>(i - 1)].type;
        const bool document = listed == vbide::vbext_ct_ResFile || listed == vbide::vbext_ct_RelatedDocument;
        // A module whose file cannot be read is named, with the project, when its code is needed.
        std::shared_ptr<vbide::CodeModule> module;
        try {
            module = component->CodeModule();
            FUZZ_CHECK((module == nullptr) == document);
        } catch (const VbError& error) {
            FUZZ_CHECK(!document);
            FUZZ_CHECK(ToUtf8(error.Description()).find(vbp.string()) != std::string::npos);
        }
        if (document) FUZZ_CHECK(component->Type() == listed);
        if (!document) FUZZ_CHECK(!component->Name().empty());
    }
    if (components->Count() > 0) FUZZ_CHECK(host.SelectedComponent() != nullptr);
    FailureContext() = nullptr;
    return 0;
}
