/*
 * Connects click handlers to command bar controls and delivers clicks to them. A subscriber gets
 * an event object from CommandBarEvents() and must hold on to it, since the list here does not
 * keep it alive.
 */
#include "platform/vbhost/HostEvents.h"

#include "base/VbError.h"

#include <algorithm>

namespace tavrolin::vbhost {

void HostCommandBarEvents::RaiseClick(bool& handled, bool& cancelDefault) {
    if (handler_) handler_(control_, handled, cancelDefault);
}

std::shared_ptr<vbide::CommandBarEvents> HostEvents::CommandBarEvents(
    const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl) {
    if (!CommandBarControl) throw StandardError(vberr::ObjectVariableNotSet);
    // Expired entries are dropped only here, so RaiseClick() has to skip those it meets.
    std::erase_if(sources_, [](const auto& source) { return source.expired(); });
    auto source = std::make_shared<HostCommandBarEvents>(CommandBarControl);
    sources_.push_back(source);
    return source;
}

bool HostEvents::RaiseClick(const std::shared_ptr<vbide::CommandBarControl>& control) {
    // Handlers may subscribe or unsubscribe while running: work on a snapshot.
    std::vector<std::shared_ptr<HostCommandBarEvents>> live;
    for (const auto& weak : sources_)
        if (auto source = weak.lock(); source && source->Control() == control) live.push_back(std::move(source));
    bool handled = false;
    bool cancelDefault = false;
    // All handlers share both flags, so a later one sees what an earlier one set; the final values
    // are not passed on.
    for (const auto& source : live) source->RaiseClick(handled, cancelDefault);
    return !live.empty();
}

}  // namespace tavrolin::vbhost
