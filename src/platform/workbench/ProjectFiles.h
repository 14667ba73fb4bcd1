#pragma once

#include "platform/vbhost/Host.h"

#include <QObject>

#include <functional>

class QFileSystemWatcher;
class QWidget;

namespace tavrolin::workbench {

// The files of a workbench's project: saving on request, watching for changes by other programs,
// and the prompts about both. A file changed on disk is reloaded when its module has no unsaved
// changes, or the user chooses; a save that finds the file changed since it was read asks before
// replacing it; leaving the project asks about the unsaved modules. Only one prompt about files
// is up at a time.
class ProjectFiles : public QObject {
    Q_OBJECT
public:
    // Whether a component differs from its file (its undo may have come back to it).
    using UnsavedRule = std::function<bool(const vbhost::FileComponent&)>;

    // Prompts come up over `owner`.
    ProjectFiles(vbhost::Host& host, QWidget& owner, UnsavedRule unsaved);

    bool IsUnsaved(const vbhost::FileComponent& component) const { return unsaved_(component); }

    // A file that cannot be written is named in a message and stays modified.
    bool Save(vbhost::FileComponent& component);
    bool SaveAll();
    // True when the caller may go on (saved or discarded).
    bool ConfirmUnsavedChanges();
    // Looks at the files read so far again: one changed on disk is reloaded, or the user chooses.
    void CheckOnDisk();
    // Watches the files of the modules read so far (a module not read yet is read as it is on
    // disk when it is needed).
    void Watch();
    // Watches that component's file too, unless it is watched already.
    void WatchToo(const vbhost::FileComponent& component);

signals:
    // The component was written to its file, or its file's text taken instead.
    void Saved(vbhost::FileComponent& component);
    // Files were saved or reloaded: marks and titles are to be shown again.
    void StateChanged();

private:
    vbhost::Host& host_;
    QWidget& owner_;
    UnsavedRule unsaved_;
    QFileSystemWatcher* watcher_;
    bool asking_ = false;  // a prompt about files is up, or a save is under way
};

}  // namespace tavrolin::workbench
