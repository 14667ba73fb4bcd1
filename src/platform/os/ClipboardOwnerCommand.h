#pragma once

namespace tavrolin {

// The hidden subcommand by which the program re-executes itself to keep a copied text on the
// system clipboard after the copying process has exited (qt/ClipboardOwner.h runs it). The
// program checks for it before it asks for a display.
inline constexpr const char* ClipboardOwnerCommand = "--own-clipboard";

}  // namespace tavrolin
