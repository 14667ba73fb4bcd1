#pragma once

#include "platform/vbhost/ModuleText.h"
#include "platform/vbhost/ProcedureIndex.h"

#include <filesystem>
#include <string>
#include <utility>

namespace tavrolin::vbhost {

struct ParsedModule {
    ModuleText text;
    ProcedureIndex index;   // built in the same pass, over `text`
    std::u16string vbName;  // Attribute VB_Name, empty when the file has none
    bool mdiForm = false;   // the header opens with Begin VB.MDIForm

    explicit ParsedModule(ModuleText moduleText) : text(std::move(moduleText)) {}
    ParsedModule(ParsedModule&& other) noexcept
        : text(std::move(other.text)), index(std::move(other.index)), vbName(std::move(other.vbName)),
          mdiForm(other.mdiForm) {
        index.Attach(text);
    }
    ParsedModule& operator=(ParsedModule&&) = delete;
};

// Splits a module file's bytes into its hidden header (VERSION, Object lines, the Begin … End
// block, module attributes), its shown lines and the member attribute lines between them, and
// indexes its procedures on the way. Throws VbError naming `path` when the header's Begin block
// is not closed.
ParsedModule ParseModule(std::string bytes, const std::filesystem::path& path);

}  // namespace tavrolin::vbhost
