#pragma once

#include <string>
#include <vector>

namespace tavrolin {
namespace forms {
class HeadlessWindowSystem;
}

namespace comserver {

// Stands in for the user at the dialog shown on windows without a screen, as `generate` does:
// gives the options of `generate` (UTF-8 arguments) to the dialog's controls and presses
// `button` (cmdInsert or cmdCopy), Shift held for --remember. Returns the message boxes the
// press showed, each "<style> <prompt>" on a line of its own; throws VbError when no dialog is
// shown, the button is not offered or an option does not parse.
std::u16string PressHeadlessDialog(forms::HeadlessWindowSystem& windows, const std::vector<std::string>& options,
                                   const std::u16string& button);

}  // namespace comserver
}  // namespace tavrolin
