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

// Writes a component's module back to its file, atomically, whenever the event loop has
// handled what it was given and the module differs from what was last written: each change
// made in response to one input reaches the file before the next input is taken. A failed
// save is told once in a message box and tried again after the next change, or by Flush.
class SaveOnIdle : public QObject {
    Q_OBJECT
public:
    SaveOnIdle(std::shared_ptr<vbhost::FileComponent> component, forms::WindowSystem& windows);

    // Saves outstanding changes now; false, with the reason on standard error, when that fails.
    bool Flush();

private:
    void SaveIfChanged();

    std::shared_ptr<vbhost::FileComponent> component_;
    forms::WindowSystem& windows_;
    std::string written_;  // the module's text as last written (or read)
    bool failed_ = false;  // the last attempt to write written_ failed
};

}  // namespace tavrolin
