#pragma once

#include <QObject>

#include <memory>
#include <string>

namespace tavrolin {

namespace forms {
class WindowSystem;
}
namespace vbhost {
class FileComponent;
}

// Writes a component's module back to its file, atomically, whenever it differs from what was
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
    std::string written_;  // the module's text as last written (or read)
    bool failed_ = false;  // writing written_ failed
};

}  // namespace tavrolin
