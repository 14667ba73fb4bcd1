#pragma once

#include "platform/vbhost/FileProject.h"

#include <QTreeWidget>

#include <functional>
#include <memory>

class QAction;

namespace tavrolin::workbench {

// The project's components in the folders of the VB6 project window, sorted by name within each,
// by name with the file name beside it; Toggle Folders lists them all in one sorted list.
// Names are never cut off (the pane scrolls); the tooltip shows the file. Modified components
// are marked; one that could not be read shows the reason.
class ProjectExplorer : public QTreeWidget {
    Q_OBJECT
public:
    explicit ProjectExplorer(QWidget* parent = nullptr);

    // Whether a component is marked modified; by default, whether it has unsaved changes.
    using UnsavedRule = std::function<bool(const vbhost::FileComponent&)>;
    void SetUnsavedRule(UnsavedRule rule) { unsaved_ = std::move(rule); }

    void ShowProject(const std::shared_ptr<vbhost::FileProject>& project);
    // Marks the modified components again: all, or one.
    void Refresh();
    void Refresh(const vbhost::FileComponent& component);
    // The item of a component, or null.
    QTreeWidgetItem* ItemOf(const vbhost::FileComponent& component) const;
    void Select(const vbhost::FileComponent& component);

    // The group a component type is listed under.
    static QString GroupName(vbide::vbext_ComponentType type);

    // Checked while the components are listed in folders.
    QAction* ToggleFoldersAction() const { return toggleFolders_; }
    bool ShowsFolders() const;

signals:
    void ComponentSelected(std::shared_ptr<vbhost::FileComponent> component);
    // Enter or a double click.
    void ComponentActivated(std::shared_ptr<vbhost::FileComponent> component);

private:
    class ComponentItem;

    void Rebuild();
    // The column as wide as the widest label at its indentation.
    void FitColumn();
    std::shared_ptr<vbhost::FileComponent> ComponentOf(const QTreeWidgetItem* item) const;
    void Label(QTreeWidgetItem& item, vbhost::FileComponent& component) const;
    // The file's path, and why it could not be read.
    QString ToolTipOf(std::size_t index) const;

    std::shared_ptr<vbhost::FileProject> project_;
    QAction* toggleFolders_;
    UnsavedRule unsaved_ = [](const vbhost::FileComponent& component) { return component.HasUnsavedChanges(); };
};

}  // namespace tavrolin::workbench
