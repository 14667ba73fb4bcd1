#pragma once

#include "base/Clipboard.h"

#include <filesystem>
#include <string>

namespace tavrolin::qt {

// The system clipboard. On an X display (X11, or Xwayland under Wayland) the text is handed to
// a detached process of ours (`program --own-clipboard`) that owns the clipboard until another
// program takes it, so the text can still be pasted after this program has exited. Elsewhere
// (offscreen, no X display) the running QGuiApplication's clipboard holds it. Failures throw
// VbError 520 / 521, as VB's Clipboard object does.
class SystemClipboard : public Clipboard {
public:
    // `ownerProgram` is the executable that serves the hidden subcommand; empty: this program.
    explicit SystemClipboard(std::filesystem::path ownerProgram = {});

    void Clear() override;
    void SetText(const std::u16string& text) override;

    // Whether SetText hands the text to the detached owner process.
    static bool UsesOwnerProcess();

private:
    std::filesystem::path ownerProgram_;
};

}  // namespace tavrolin::qt
