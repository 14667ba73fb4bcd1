#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// `tavrolin ide PATH [--component NAME] [--line N]`.
struct IdeArguments {
    std::filesystem::path Path;              // a .vbp project or one module file
    std::optional<std::u16string> Component;  // default: the module, or the project's first component
    std::int32_t Line = 1;                    // file line of the caret
};

// The words after "ide"; options also as "--opt=VALUE", in any order around PATH.
// Throws UsageError (GenerateOptions.h).
IdeArguments ParseIdeArguments(const std::vector<std::string>& args);

}  // namespace tavrolin
