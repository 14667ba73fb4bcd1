#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// `tavrolin dialog PATH [--component NAME] [--line N]` and
// `tavrolin ide [PATH] [--component NAME] [--line N] [--connect]`.
struct IdeArguments {
    std::filesystem::path Path;              // a .vbp project or one module file; empty: none
    std::optional<std::u16string> Component;  // default: the module, or the project's first component
    std::int32_t Line = 1;                    // file line of the caret
    bool Connect = false;                     // connect the add-in as an outside program does
};

// Which command the words are for: the dialog needs PATH; the workbench takes --connect too.
enum class IdeCommandKind { Dialog, Workbench };

// The words after the command; options also as "--opt=VALUE", in any order around PATH.
// Throws UsageError (GenerateOptions.h).
IdeArguments ParseIdeArguments(const std::vector<std::string>& args, IdeCommandKind kind = IdeCommandKind::Dialog);

}  // namespace tavrolin
