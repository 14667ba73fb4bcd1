#pragma once

#include "vbide/VBIDE.h"

#include <memory>
#include <vector>

namespace tavrolin::vbhost {

class HostCommandBarEvents : public vbide::CommandBarEvents {
public:
    explicit HostCommandBarEvents(std::shared_ptr<vbide::CommandBarControl> control) : control_(std::move(control)) {}
    void SetClickHandler(ClickHandler handler) override { handler_ = std::move(handler); }

    const std::shared_ptr<vbide::CommandBarControl>& Control() const { return control_; }
    void RaiseClick(bool& handled, bool& cancelDefault);

private:
    std::shared_ptr<vbide::CommandBarControl> control_;
    ClickHandler handler_;
};

// The IDE's event source. It keeps the command bar event objects only weakly: dropping the last
// reference to one unsubscribes it.
class HostEvents : public vbide::Events {
public:
    std::shared_ptr<vbide::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl) override;

    // Raises Click on every live event object of the control; true when there was one.
    bool RaiseClick(const std::shared_ptr<vbide::CommandBarControl>& control);

private:
    std::vector<std::weak_ptr<HostCommandBarEvents>> sources_;
};

}  // namespace tavrolin::vbhost
