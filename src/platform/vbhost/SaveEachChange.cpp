#include "platform/vbhost/SaveEachChange.h"

#include "base/VbError.h"
#include "platform/os/Files.h"

namespace tavrolin::vbhost {

SaveEachChange::SaveEachChange(std::shared_ptr<FileComponent> component) : component_(std::move(component)) {
    if (!component_ || !component_->Module()) return;
    listener_ = component_->Module()->AddChangeListener([this](const ModuleChange& change) { Save(change); });
}

SaveEachChange::~SaveEachChange() {
    if (listener_ != 0) component_->Module()->RemoveChangeListener(listener_);
}

void SaveEachChange::Save(const ModuleChange& change) {
    if (reverting_ || change.kind == ModuleChange::Kind::Reloaded) return;
    try {
        component_->Save();
    } catch (const VbError& error) {
        if (IsFileChangedError(error)) {
            // Nothing was written: another program's version is the one to keep. The module
            // takes it, and the change is made again by trying again.
            reverting_ = true;
            try {
                component_->Reload();
            } catch (const VbError&) {
                reverting_ = false;
                throw error;
            }
            reverting_ = false;
            throw VbError(error.Number(), error.Description() +
                                              u". It has been read again as it is now; try the change again.");
        }
        // Every earlier change is on disk, so the file holds the module as it was before this
        // one. Inserted lines are simply taken out again (the caret moves back with them).
        reverting_ = true;
        try {
            if (change.kind == ModuleChange::Kind::Inserted)
                component_->Module()->DeleteLines(change.line, change.count);
            else
                component_->Reload();
        } catch (const VbError&) {  // the write's failure is the one to tell
        }
        reverting_ = false;
        throw;
    }
}

}  // namespace tavrolin::vbhost
