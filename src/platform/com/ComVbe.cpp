#include "platform/com/ComIde.h"

#include "platform/com/ComObjects.h"

namespace tavrolin::com {

namespace {

// The IDE's add-in object: nothing is asked of it, it is only kept.
class ComAddIn : public vbide::AddIn {
public:
    explicit ComAddIn(ComPtr<IDispatch> object) : object_(std::move(object)) {}

private:
    ComPtr<IDispatch> object_;
};

}  // namespace

std::shared_ptr<vbide::CommandBars> ComVbe::CommandBars() {
    return std::make_shared<ComCommandBars>(object_.Object(u"CommandBars"));
}

std::shared_ptr<vbide::Events> ComVbe::Events() { return std::make_shared<ComEvents>(object_.Object(u"Events")); }

std::shared_ptr<vbide::VBProject> ComVbe::ActiveVBProject() {
    ComPtr<IDispatch> project = object_.ObjectOrNothing(u"ActiveVBProject");
    if (!project) return nullptr;
    return std::make_shared<ComProject>(Dispatch(std::move(project)));
}

std::shared_ptr<vbide::VBComponent> ComVbe::SelectedVBComponent() {
    ComPtr<IDispatch> component = object_.ObjectOrNothing(u"SelectedVBComponent");
    if (!component) return nullptr;
    return std::make_shared<ComComponent>(Dispatch(std::move(component)));
}

std::shared_ptr<vbide::VBE> IdeOverDispatch(IDispatch* vbe) { return std::make_shared<ComVbe>(Dispatch(vbe)); }

std::shared_ptr<vbide::AddIn> AddInOverDispatch(IDispatch* addIn) { return std::make_shared<ComAddIn>(addIn); }

}  // namespace tavrolin::com
