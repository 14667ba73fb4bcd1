#pragma once

#include "vbide/VBIDE.h"
#include "platform/vbhost/FileProject.h"
#include "platform/vbhost/HostCommandBars.h"
#include "platform/vbhost/HostEvents.h"

#include <memory>

namespace tavrolin::vbhost {

// The IDE's root object.
class HostVbe : public vbide::VBE {
public:
    HostVbe();

    std::shared_ptr<vbide::CommandBars> CommandBars() override { return commandBars_; }
    std::shared_ptr<vbide::Events> Events() override { return events_; }
    std::shared_ptr<vbide::VBProject> ActiveVBProject() override { return project_; }
    std::shared_ptr<vbide::VBComponent> SelectedVBComponent() override { return selected_; }

    const std::shared_ptr<HostCommandBars>& Bars() const { return commandBars_; }
    const std::shared_ptr<HostEvents>& EventSource() const { return events_; }
    const std::shared_ptr<FileProject>& Project() const { return project_; }
    const std::shared_ptr<FileComponent>& Selected() const { return selected_; }
    void SetProject(std::shared_ptr<FileProject> project) { project_ = std::move(project); }
    void SetSelected(std::shared_ptr<FileComponent> component) { selected_ = std::move(component); }

private:
    std::shared_ptr<HostCommandBars> commandBars_;
    std::shared_ptr<HostEvents> events_;
    std::shared_ptr<FileProject> project_;
    std::shared_ptr<FileComponent> selected_;
};

}  // namespace tavrolin::vbhost
