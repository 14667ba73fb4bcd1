#pragma once

// A small IDE in memory: command bars with an "Add-Ins" bar whose buttons can be clicked, an
// active project of named components, a selected component. Switches make its operations fail.

#include "vbide/VBIDE.h"
#include "base/VbError.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavrolin::testing {

// Declared ahead because a button points to its bar while the bar creates buttons; Delete is
// defined below, once FakeBar is complete.
class FakeBar;

class FakeButton : public vbide::CommandBarControl {
public:
    explicit FakeButton(FakeBar& bar) : bar_(&bar) {}
    void SetCaption(const std::u16string& caption) override { Caption = caption; }
    void Delete() override;
    std::u16string Caption;

private:
    // Not owning, since the bar owns its buttons; the bar must still exist when Delete is called.
    FakeBar* bar_;
};

// Acts as its own Controls collection, so it must be owned by a shared_ptr before Controls is
// called, or shared_from_this throws.
class FakeBar : public vbide::CommandBar, public vbide::CommandBarControls,
                public std::enable_shared_from_this<FakeBar> {
public:
    std::shared_ptr<vbide::CommandBarControls> Controls() override { return shared_from_this(); }
    std::shared_ptr<vbide::CommandBarControl> Add(vbide::MsoControlType) override {
        // Thrown before anything is stored, so a failed Add leaves Buttons unchanged.
        if (FailAdd) throw VbError(-2147467259, u"Method 'Add' of object 'CommandBarControls' failed");
        auto button = std::make_shared<FakeButton>(*this);
        Buttons.push_back(button);
        return button;
    }
    void Remove(const FakeButton* button) {
        // Matches by address, not caption, so buttons with equal captions stay distinct and
        // deleting one button twice throws the second time.
        const auto it = std::find_if(Buttons.begin(), Buttons.end(), [&](const auto& b) { return b.get() == button; });
        if (it == Buttons.end()) throw VbError(-2147467259, u"Method 'Delete' of object 'CommandBarButton' failed");
        Buttons.erase(it);
    }
    std::vector<std::shared_ptr<FakeButton>> Buttons;
    bool FailAdd = false;
};

// Erasing the bar's entry may release the last reference to this button, so no member may be used
// after the call.
inline void FakeButton::Delete() { bar_->Remove(this); }

class FakeBars : public vbide::CommandBars {
public:
    std::shared_ptr<vbide::CommandBar> Item(const std::u16string& name) override {
        // Uses find rather than the map's operator[], which would add an empty entry for an
        // unknown name instead of raising the error.
        const auto it = Bars.find(name);
        if (it == Bars.end()) throw StandardError(vberr::InvalidProcedureCall);
        return it->second;
    }
    std::map<std::u16string, std::shared_ptr<FakeBar>> Bars;
};

class FakeButtonEvents : public vbide::CommandBarEvents {
public:
    explicit FakeButtonEvents(std::shared_ptr<vbide::CommandBarControl> control) : Control(std::move(control)) {}
    void SetClickHandler(ClickHandler handler) override { Handler = std::move(handler); }
    std::shared_ptr<vbide::CommandBarControl> Control;
    ClickHandler Handler;
};

class FakeEvents : public vbide::Events {
public:
    std::shared_ptr<vbide::CommandBarEvents> CommandBarEvents(
        const std::shared_ptr<vbide::CommandBarControl>& control) override {
        auto events = std::make_shared<FakeButtonEvents>(control);
        // Only a weak reference is kept, so the caller must hold the returned object for as long
        // as it wants clicks; releasing it ends them.
        sources_.push_back(events);
        return events;
    }
    // Clicks the button: every live event source of it raises Click. Returns how many did.
    int Click(const std::shared_ptr<vbide::CommandBarControl>& control) {
        int raised = 0;
        for (const auto& weak : sources_) {
            // The locked pointer keeps the source alive through its handler, even if the handler
            // drops the caller's own reference.
            const auto events = weak.lock();
            if (!events || events->Control != control || !events->Handler) continue;
            // Fresh flags for each source: what one handler sets neither reaches the next handler
            // nor stops the loop.
            bool handled = false;
            bool cancelDefault = false;
            events->Handler(control, handled, cancelDefault);
            ++raised;
        }
        return raised;
    }

private:
    std::vector<std::weak_ptr<FakeButtonEvents>> sources_;
};

// A component with a name and a type; its code module is the one given, or asking for it fails.
class FakeComponent : public vbide::VBComponent {
public:
    FakeComponent(std::u16string name, vbide::vbext_ComponentType type) : name_(std::move(name)), type_(type) {}
    std::u16string Name() override { return name_; }
    vbide::vbext_ComponentType Type() override { return type_; }
    std::shared_ptr<vbide::CodeModule> CodeModule() override {
        if (!Module) throw StandardError(vberr::ObjectVariableNotSet);
        return Module;
    }
    std::shared_ptr<vbide::CodeModule> Module;

private:
    std::u16string name_;
    vbide::vbext_ComponentType type_;
};

class FakeProject : public vbide::VBProject, public vbide::VBComponents,
                    public std::enable_shared_from_this<FakeProject> {
public:
    std::shared_ptr<vbide::VBComponents> VBComponents() override { return shared_from_this(); }
    std::int32_t Count() override { return static_cast<std::int32_t>(Components.size()); }
    std::shared_ptr<vbide::VBComponent> Item(std::int32_t index) override {
        // Indexes count from 1, as in VB collections: with three components 1 to 3 are valid, 3
        // reads Components[2], and 0 or 4 throws.
        if (index < 1 || index > Count()) throw StandardError(vberr::SubscriptOutOfRange);
        return Components[static_cast<std::size_t>(index - 1)];
    }
    // Returns the concrete type so that a test can go on to set its Module; until then asking for
    // the code module throws.
    std::shared_ptr<FakeComponent> Add(std::u16string name, vbide::vbext_ComponentType type) {
        auto component = std::make_shared<FakeComponent>(std::move(name), type);
        Components.push_back(component);
        return component;
    }
    std::vector<std::shared_ptr<vbide::VBComponent>> Components;
};

class FakeVBE : public vbide::VBE {
public:
    // Member initializers run before this body, so both objects exist here. The map and AddIns
    // share one bar, so setting FailAdd through AddIns affects the bar found by name.
    FakeVBE() { Bars->Bars[u"Add-Ins"] = AddIns; }
    std::shared_ptr<vbide::CommandBars> CommandBars() override { return Bars; }
    std::shared_ptr<vbide::Events> Events() override { return EventSource; }
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { return Project; }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { return Selected; }

    std::shared_ptr<FakeProject> Project;  // none unless a test sets one
    std::shared_ptr<vbide::VBComponent> Selected;

    std::shared_ptr<FakeBar> AddIns = std::make_shared<FakeBar>();
    std::shared_ptr<FakeBars> Bars = std::make_shared<FakeBars>();
    std::shared_ptr<FakeEvents> EventSource = std::make_shared<FakeEvents>();
};

class FakeAddIn : public vbide::AddIn {};

}  // namespace tavrolin::testing
