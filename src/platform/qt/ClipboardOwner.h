#pragma once

#include "platform/os/ClipboardOwnerCommand.h"

namespace tavrolin::qt {

// The hidden subcommand ClipboardOwnerCommand, which keeps a copied text on the system clipboard
// after the program that copied it has exited. It reads the text (UTF-8) from standard input,
// detaches a process that owns the clipboard until another program takes it, and exits 0 once
// that process owns it, or 1 with the reason on standard error.
int RunClipboardOwner(int argc, char** argv);

}  // namespace tavrolin::qt
