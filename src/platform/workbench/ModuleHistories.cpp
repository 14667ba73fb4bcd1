#include "platform/workbench/ModuleHistories.h"

#include <QTimer>

namespace tavrolin::workbench {

ModuleHistories::~ModuleHistories() { Clear(); }

void ModuleHistories::Clear() {
    for (auto& [component, entry] : entries_) entry->module->RemoveChangeListener(entry->listener);
    entries_.clear();
}

std::shared_ptr<ModuleUndo> ModuleHistories::Of(const vbhost::FileComponent& component) {
    if (const auto found = entries_.find(&component); found != entries_.end()) return found->second->undo;
    const std::shared_ptr<vbhost::FileCodeModule>& module = component.Module();
    if (!module) return nullptr;
    auto entry = std::make_unique<Entry>();
    entry->module = module;
    entry->undo = std::make_shared<ModuleUndo>(*module);
    if (component.HasUnsavedChanges()) entry->undo->ForgetSaved();
    Entry* held = entry.get();
    entry->listener = module->AddChangeListener([this, held](const vbhost::ModuleChange& change) { Record(*held, change); });
    return entries_.emplace(&component, std::move(entry)).first->second->undo;
}

const ModuleUndo* ModuleHistories::Find(const vbhost::FileComponent& component) const {
    const auto found = entries_.find(&component);
    return found == entries_.end() ? nullptr : found->second->undo.get();
}

bool ModuleHistories::IsUnsaved(const vbhost::FileComponent& component) const {
    if (!component.HasUnsavedChanges()) return false;
    const ModuleUndo* undo = Find(component);
    return !undo || !undo->AtSaved();
}

void ModuleHistories::Record(Entry& entry, const vbhost::ModuleChange& change) {
    // A code window showing the module records its changes itself.
    if (entry.undo->Viewed()) return;
    if (!entry.joining) {
        entry.undo->Cut();
        entry.joining = true;
        QTimer::singleShot(0, this, [this, module = entry.module.get()] {
            for (auto& [component, other] : entries_)
                if (other->module.get() == module) other->joining = false;
        });
    }
    entry.undo->Record(change);
}

void ModuleHistories::Edit(const vbhost::FileComponent& component,
                           const std::function<void(vbhost::FileCodeModule&)>& edit) {
    const std::shared_ptr<ModuleUndo> undo = Of(component);
    if (!undo) return;
    Entry& entry = *entries_.at(&component);
    undo->Cut();
    entry.joining = true;
    edit(*entry.module);
    undo->Cut();
}

}  // namespace tavrolin::workbench
