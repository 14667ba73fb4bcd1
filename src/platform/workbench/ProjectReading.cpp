#include "platform/workbench/ProjectReading.h"

#include <system_error>

namespace tavrolin::workbench {

ProjectReading::ProjectReading(std::filesystem::path path, FileReading reading) : path_(std::move(path)) {
    const auto read = [path = path_, reading] { return vbhost::Host::Read(path, true, reading); };
    try {
        project_ = std::async(std::launch::async, read);
    } catch (const std::system_error&) {  // no thread to be had: read when taken
        project_ = std::async(std::launch::deferred, read);
    }
}

std::shared_ptr<vbhost::FileProject> ProjectReading::Take() { return project_.get(); }

}  // namespace tavrolin::workbench
