#pragma once

#include "app/IdeArguments.h"

#include <memory>

namespace tavrolin {

namespace qt {
struct QtSession;
}
namespace vbhost {
class Host;
}
namespace workbench {
class FirstPaintWarmUp;
class ProjectReading;
class WorkbenchWindow;
}  // namespace workbench

// The workbench as `tavrolin ide` starts it, up to its window shown (the start-up benchmark runs
// this too). Destroyed in reverse order: the window, the host (its add-ins disconnected), then
// the application.
struct StartedWorkbench {
    StartedWorkbench();
    ~StartedWorkbench();
    std::unique_ptr<workbench::ProjectReading> Reading;
    std::unique_ptr<qt::QtSession> Session;
    std::unique_ptr<workbench::FirstPaintWarmUp> WarmUp;
    std::unique_ptr<vbhost::Host> Host;
    std::unique_ptr<workbench::WorkbenchWindow> Window;
};

// The project is read while the application and the window are made; the add-ins that load at
// start-up are connected before it is shown, the component of `arguments` gets its code window,
// and OnStartupComplete follows the window shown. Null when there is no display (after a line
// on standard error). argc must outlive the result.
std::unique_ptr<StartedWorkbench> StartWorkbench(int& argc, char** argv, const IdeArguments& arguments);

}  // namespace tavrolin
