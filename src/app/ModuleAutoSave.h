#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

namespace tavrolin {

namespace forms {
class WindowSystem;
}
namespace vbhost {
class FileComponent;
}

// Writes a component's module back to its file, atomically, whenever it changed since it was
// last written: before the application takes its next input, and when the event loop has run
// out of work. So each change made in answer to one input is on disk before the next input is
// handled. A failed save is told once in a message box and tried again at the next change or by
// Flush.
class ModuleAutoSave : public QObject {
    Q_OBJECT
public:
    ModuleAutoSave(std::shared_ptr<vbhost::FileComponent> component, forms::WindowSystem& windows);
    ~ModuleAutoSave() override;

    // Saves outstanding changes now; false, with the reason on standard error, when that fails.
    bool Flush();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SaveIfChanged();

    std::shared_ptr<vbhost::FileComponent> component_;
    forms::WindowSystem& windows_;
    std::uint64_t failedRevision_ = 0;  // the module's revision whose save failed
    bool failed_ = false;
};

}  // namespace tavrolin
