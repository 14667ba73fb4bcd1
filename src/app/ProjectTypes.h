#pragma once

#include "dialog/HeadlessDialog.h"
#include "platform/vbhost/Host.h"

#include <string>
#include <vector>

namespace tavrolin {

// The names the data-type rule counts as objects, and the user-defined types, of the host's
// active project now.
struct ProjectTypes {
    std::vector<std::u16string> Objects;
    UserTypeSource UserTypes;
};
ProjectTypes TypesOf(vbhost::Host& host);

}  // namespace tavrolin
