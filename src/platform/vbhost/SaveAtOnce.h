#pragma once

#include "vbide/VBIDE.h"
#include "platform/vbhost/FileComponent.h"

#include <functional>
#include <memory>

namespace tavrolin::vbhost {

// Runs `edit`, which changes the component's module, and then writes the module to its file
// once, so that all the edit's changes reach the file in one atomic replace or none do. The
// module must be what its file holds when the edit begins (every edit of it is saved so).
// When the edit or the write fails, the module and its caret go back to what the file holds and
// the failure leaves: a caller that reports it can simply try again, without the edit being made
// twice. When another program changed the file since it was read, nothing is written: the module
// is read again from the file and the changed-on-disk error says so. An edit that changes
// nothing writes nothing.
void SaveAtOnce(FileComponent& component, const std::function<void()>& edit);

// The same for a component of the host; any other component is simply edited.
void SaveAtOnce(const std::shared_ptr<vbide::VBComponent>& component, const std::function<void()>& edit);

}  // namespace tavrolin::vbhost
