#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tavrolin::workbench {

// The words VB reserves, each as VB spells it (`ByVal`, `ElseIf`, `WithEvents`); none is longer
// than ten letters.
std::span<const std::u16string_view> VbKeywords();

// How VB spells that keyword (any case), or nothing for a word that is none.
std::optional<std::u16string_view> KeywordSpelling(std::u16string_view word);

}  // namespace tavrolin::workbench
