#pragma once

#include "vbide/VBIDE.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavrolin::vbhost {

class HostCommandBar;

class HostCommandBarControl : public vbide::CommandBarControl {
public:
    explicit HostCommandBarControl(std::weak_ptr<HostCommandBar> bar);
    void SetCaption(const std::u16string& Caption) override;
    void Delete() override;
    const std::u16string& Caption() const { return caption_; }

private:
    std::weak_ptr<HostCommandBar> bar_;
    std::u16string caption_;
};

class HostCommandBarControls : public vbide::CommandBarControls {
public:
    explicit HostCommandBarControls(std::shared_ptr<HostCommandBar> bar) : bar_(std::move(bar)) {}
    std::shared_ptr<vbide::CommandBarControl> Add(vbide::MsoControlType Type = vbide::msoControlButton) override;

private:
    std::shared_ptr<HostCommandBar> bar_;
};

class HostCommandBar : public vbide::CommandBar, public std::enable_shared_from_this<HostCommandBar> {
public:
    explicit HostCommandBar(std::u16string name) : name_(std::move(name)) {}
    std::shared_ptr<vbide::CommandBarControls> Controls() override;

    const std::u16string& Name() const { return name_; }
    const std::vector<std::shared_ptr<HostCommandBarControl>>& Buttons() const { return buttons_; }
    // The first button with that caption (exactly); nullptr when there is none.
    std::shared_ptr<HostCommandBarControl> ButtonCaptioned(const std::u16string& caption) const;
    // Called after a button was added, removed or captioned (the menu that shows the bar).
    void SetChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

private:
    friend class HostCommandBarControls;
    friend class HostCommandBarControl;
    std::u16string name_;
    std::vector<std::shared_ptr<HostCommandBarControl>> buttons_;
    std::function<void()> changed_;
    void Changed() const {
        if (changed_) changed_();
    }
};

// The IDE's command bars; it has an "Add-Ins" bar.
class HostCommandBars : public vbide::CommandBars {
public:
    HostCommandBars();
    // Raises error 5 for a name without a bar (compared without regard to case).
    std::shared_ptr<vbide::CommandBar> Item(const std::u16string& Name) override;
    std::shared_ptr<HostCommandBar> Bar(const std::u16string& name) const;

private:
    std::vector<std::shared_ptr<HostCommandBar>> bars_;
};

}  // namespace tavrolin::vbhost
