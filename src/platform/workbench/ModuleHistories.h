#pragma once

#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/ModuleUndo.h"

#include <QObject>

#include <functional>
#include <memory>
#include <unordered_map>

namespace tavrolin::workbench {

// The undo of each module of a workbench, kept with the module rather than with its code window:
// a module changed while no window shows it (Replace All, an add-in) undoes in the same steps once
// it is shown, and a window closed and opened again keeps them. While a window shows the module,
// the window's document records its changes with the typing rules; otherwise the changes made in
// answer to one input are one step.
class ModuleHistories : public QObject {
    Q_OBJECT
public:
    explicit ModuleHistories(QObject* parent = nullptr) : QObject(parent) {}
    ~ModuleHistories() override;

    // That component's module's undo, recording from now on (null for a component without code).
    // A module already changed when its undo begins is not known to be at its file's text.
    // A window that goes later than the project keeps its own share.
    std::shared_ptr<ModuleUndo> Of(const vbhost::FileComponent& component);
    // The undo begun for it, or null.
    const ModuleUndo* Find(const vbhost::FileComponent& component) const;
    // The component differs from its file, and no undo or redo came back to the file's text.
    bool IsUnsaved(const vbhost::FileComponent& component) const;
    // `edit` changes the component's module as one undo step of its own.
    void Edit(const vbhost::FileComponent& component, const std::function<void(vbhost::FileCodeModule&)>& edit);
    // Every module's undo forgotten (another project opened).
    void Clear();

private:
    struct Entry {
        std::shared_ptr<vbhost::FileCodeModule> module;
        std::shared_ptr<ModuleUndo> undo;
        std::size_t listener = 0;
        bool joining = false;  // changes join the step begun in this turn of the event loop
    };
    void Record(Entry& entry, const vbhost::ModuleChange& change);

    std::unordered_map<const vbhost::FileComponent*, std::unique_ptr<Entry>> entries_;
};

}  // namespace tavrolin::workbench
