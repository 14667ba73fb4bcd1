#pragma once

#include "vbide/VBIDE.h"

#include <functional>
#include <memory>

namespace tavrolin {

// How Insert's changes are kept: runs `insert`, which changes `component`'s module. A host that
// saves each Insert at once (the `dialog` command) writes them as one save of the file and, when
// that fails, throws VbError with the module as its file holds it. Empty: the changes stay in
// the module until the user saves, as in the IDE.
using InsertSaving =
    std::function<void(const std::shared_ptr<vbide::VBComponent>& component, const std::function<void()>& insert)>;

}  // namespace tavrolin
