#pragma once

#include "platform/vbhost/HostVbe.h"

#include <QMenu>

#include <memory>

namespace tavrolin::workbench {

// The Add-Ins menu: "Add-In Manager..." and, below it, one item per button on the host's
// "Add-Ins" command bar, with its caption and access key. Choosing an item raises Click through
// the button's CommandBarEvents; the items follow the bar as buttons come and go.
class AddInsMenu : public QMenu {
    Q_OBJECT
public:
    AddInsMenu(std::shared_ptr<vbhost::HostVbe> vbe, QWidget* parent = nullptr);
    ~AddInsMenu() override;

    QAction* ManagerAction() const { return manager_; }
    // The item for a button caption ("&Tavrolin"), or null.
    QAction* ItemCaptioned(const QString& caption) const;

signals:
    // After an add-in has handled the Click of one of its items.
    void ClickHandled();

private:
    void Rebuild();

    std::shared_ptr<vbhost::HostVbe> vbe_;
    std::shared_ptr<vbhost::HostCommandBar> bar_;
    QAction* manager_;
    QList<QAction*> buttons_;
};

}  // namespace tavrolin::workbench
