#pragma once

#include "platform/os/FileStamp.h"
#include "platform/vbhost/ModuleText.h"
#include "platform/vbhost/ProcedureIndex.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin::vbhost {

// The largest module file read: its text and what is added to it stay within the store's 4 GiB.
inline constexpr std::uint64_t kMaxModuleFileBytes = 4'000'000'000;

// What a module file's header holds of the lines that make it a module.
struct HeaderMarks {
    bool version = false;  // it opens with a VERSION line
    bool named = false;    // it has an Attribute VB_Name line
};

struct ParsedModule {
    ModuleText text;
    ProcedureIndex index;   // built in the same pass, over `text`
    std::u16string vbName;  // Attribute VB_Name, empty when the file has none
    bool mdiForm = false;   // the header opens with Begin VB.MDIForm
    HeaderMarks marks;

    explicit ParsedModule(ModuleText moduleText) : text(std::move(moduleText)) {}
    ParsedModule(ParsedModule&& other) noexcept
        : text(std::move(other.text)), index(std::move(other.index)), vbName(std::move(other.vbName)),
          mdiForm(other.mdiForm), marks(other.marks) {
        index.Attach(text);
    }
    ParsedModule& operator=(ParsedModule&&) = delete;
};

// The hidden header at the start of a module file.
struct ModuleHeader {
    std::vector<RawLine> lines;
    std::u16string vbName;
    bool mdiForm = false;
    HeaderMarks marks;
    std::size_t end = 0;    // where the shown lines begin
    bool complete = false;  // false: `bytes` ended inside the header
};

// Refuses, with VbError naming `path`, a file that does not look like the module its extension
// says: a standard module has an Attribute VB_Name line, every other kind a VERSION line first
// and an Attribute VB_Name line. Only such a file is read or written as a module.
void RequireModuleHeader(const HeaderMarks& marks, const std::filesystem::path& path);
// The same for bytes just read from the file, whose stamp was then `read`: when the file no longer
// has that stamp, another program was writing it meanwhile, and the refusal is told as that change.
void RequireModuleHeader(const HeaderMarks& marks, const std::filesystem::path& path, const FileStamp& read);

// Reads the header from the start of a module file's bytes. With `wholeFile` false the bytes are
// only the file's beginning: a header that runs to their end is left incomplete, for the caller
// to read more; otherwise an unclosed Begin block throws VbError naming `path`. A Begin block is
// closed before the module's attributes: one that reaches an Attribute line is unclosed, whatever
// comes after it (a bare End statement in the code closes nothing).
ModuleHeader ScanHeader(std::string_view bytes, const std::filesystem::path& path, bool wholeFile);

// Splits a module file's bytes into its hidden header (VERSION, Object lines, the Begin … End
// block, module attributes), its shown lines and the member attribute lines between them, and
// indexes its procedures on the way. Throws VbError naming `path` when the header's Begin block
// is not closed, and when the file was cut short while it was read (see FileBytes).
ParsedModule ParseModule(FileBytes bytes, const std::filesystem::path& path);

}  // namespace tavrolin::vbhost
