#include "platform/os/DisplayEnvironment.h"

#include <cstdlib>

namespace tavrolin {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

std::string NoDisplayMessage() {
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM")) return {};
    return std::string("tavrolin: no display to show the dialog on (DISPLAY and WAYLAND_DISPLAY are not set); ") +
           HeadlessHint;
}

}  // namespace tavrolin
