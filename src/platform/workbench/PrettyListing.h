#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin::workbench {

// The spelling of the declaration a name refers to, or nothing for a name not declared.
using DeclaredSpelling = std::function<std::optional<std::u16string>(std::u16string_view name)>;

// The physical lines of one logical line (all but the last ending in " _") as VB lists them: each
// keyword spelled as VB spells it (vbtext's keyword table; a word after '.' is a member's name, not a
// keyword), each other name as its declaration spells it. Only letter case changes: strings,
// comments (to the end of the logical line) and every other character stay as typed.
std::vector<std::u16string> PrettyListed(std::vector<std::u16string> lines, const DeclaredSpelling& declared);

// The same logical line with only its names respelled, keywords as they stand: a line that uses a
// declaration whose spelling was just changed.
std::vector<std::u16string> NamesRespelled(std::vector<std::u16string> lines, const DeclaredSpelling& declared);

// The names declared on a logical line (Windows-1252 lines): its procedure, parameters, variables,
// constants, types and enums, in Windows-1252.
std::vector<std::string> NamesDeclaredOn(const std::vector<std::string_view>& lines);

}  // namespace tavrolin::workbench
