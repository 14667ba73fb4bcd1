#include "platform/com/ComIde.h"

#include "platform/com/ComObjects.h"

#include "base/VbError.h"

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

HWND MainWindowOf(IDispatch* vbe) {
    if (!vbe) return nullptr;
    try {
        // A Long holds a window handle: handles keep their value in 32 bits, sign-extended.
        const std::int32_t handle = Dispatch(vbe).Object(u"MainWindow").Get(u"hWnd").AsLong();
        HWND window = reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle));
        return handle && ::IsWindow(window) ? window : nullptr;
    } catch (const VbError&) {
        return nullptr;
    }
}

std::shared_ptr<vbide::AddIn> AddInOverDispatch(IDispatch* addIn) { return std::make_shared<ComAddIn>(addIn); }

}  // namespace tavrolin::com
