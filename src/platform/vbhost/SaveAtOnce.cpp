#include "platform/vbhost/SaveAtOnce.h"

#include "base/VbError.h"
#include "platform/os/Files.h"

#include <cstdint>
#include <new>
#include <string>

namespace tavrolin::vbhost {

namespace {

struct Caret {
    std::int32_t line = 0, column = 0, endLine = 0, endColumn = 0;
};

Caret CaretOf(FileCodeModule& module) {
    Caret caret;
    module.CodePane()->GetSelection(caret.line, caret.column, caret.endLine, caret.endColumn);
    return caret;
}

}  // namespace

void SaveAtOnce(FileComponent& component, const std::function<void()>& edit) {
    const std::shared_ptr<FileCodeModule>& module = component.Module();
    if (!module) {
        edit();
        return;
    }
    const std::uint64_t revision = module->Revision();
    std::string saved = module->Serialize();
    const Caret caret = CaretOf(*module);
    // The file holds `saved`: the module and the caret go back to it; the failure is the one
    // to tell.
    const auto restore = [&] {
        try {
            component.RestoreSaved(std::move(saved));
        } catch (const VbError&) {
        } catch (const std::bad_alloc&) {
        }
        module->CodePane()->SetSelection(caret.line, caret.column, caret.endLine, caret.endColumn);
    };
    try {
        edit();
    } catch (...) {
        restore();
        throw;
    }
    if (module->Revision() == revision) return;
    try {
        component.Save();
    } catch (const VbError& error) {
        if (!IsFileChangedError(error)) {
            restore();
            throw;
        }
        // Nothing was written: another program's version is the one to keep. The module takes
        // it, and the edit is made again by trying again.
        try {
            component.Reload();
        } catch (const VbError&) {
            restore();
            throw error;
        }
        module->CodePane()->SetSelection(caret.line, caret.column, caret.endLine, caret.endColumn);
        throw VbError(error.Number(),
                      error.Description() + u". It has been read again as it is now; try the change again.");
    } catch (...) {
        restore();
        throw;
    }
}

void SaveAtOnce(const std::shared_ptr<vbide::VBComponent>& component, const std::function<void()>& edit) {
    if (const auto file = std::dynamic_pointer_cast<FileComponent>(component)) {
        SaveAtOnce(*file, edit);
        return;
    }
    edit();
}

}  // namespace tavrolin::vbhost
