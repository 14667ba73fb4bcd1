#pragma once

#include <string>

namespace tavrolin {

// What every window command's display failure ends with: the headless way to the same result.
inline constexpr const char* HeadlessHint = "use `tavrolin generate` to write properties without a window";

// The one line a command that needs a window prints when no display is configured (no DISPLAY,
// WAYLAND_DISPLAY or QT_QPA_PLATFORM); empty when there may be one. Reads only the environment,
// so the program can say it before it loads any window library.
std::string NoDisplayMessage();

}  // namespace tavrolin
