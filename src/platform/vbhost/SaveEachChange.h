#pragma once

#include "platform/vbhost/FileComponent.h"

#include <cstddef>
#include <memory>

namespace tavrolin::vbhost {

// Writes a component's module to its file as part of every change made to it, so that an edit
// is done only once it is on disk. When the write fails, the module goes back to what the file
// holds and the change's operation raises the write's VbError: a caller that reports it as a
// failure can simply try again, without the change being made twice. When another program
// changed the file since it was read, nothing is written: the module is read again from the
// file and the change's operation raises the changed-on-disk error, saying so.
class SaveEachChange {
public:
    explicit SaveEachChange(std::shared_ptr<FileComponent> component);
    ~SaveEachChange();
    SaveEachChange(const SaveEachChange&) = delete;
    SaveEachChange& operator=(const SaveEachChange&) = delete;

private:
    void Save(const ModuleChange& change);

    std::shared_ptr<FileComponent> component_;
    std::size_t listener_ = 0;
    bool reverting_ = false;
};

}  // namespace tavrolin::vbhost
