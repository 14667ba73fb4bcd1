#pragma once

#include "platform/vbhost/Host.h"

#include <filesystem>
#include <future>
#include <memory>

namespace tavrolin::workbench {

// A project (or module file) read as the workbench's Open reads it, on a thread of its own, so
// that the reading goes on while the application and the window are made. Take waits for it, as
// the destructor does when nothing took it (the future of std::async).
class ProjectReading {
public:
    ProjectReading(std::filesystem::path path, FileReading reading);
    ProjectReading(const ProjectReading&) = delete;
    ProjectReading& operator=(const ProjectReading&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The project read; throws what the reading threw (VbError naming the file). Once only.
    std::shared_ptr<vbhost::FileProject> Take();

private:
    std::filesystem::path path_;
    std::future<std::shared_ptr<vbhost::FileProject>> project_;
};

}  // namespace tavrolin::workbench
