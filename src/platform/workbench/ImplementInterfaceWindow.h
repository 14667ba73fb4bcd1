#pragma once

#include "platform/workbench/InterfaceRefactoring.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QDialogButtonBox;
class QListWidget;

namespace tavrolin::workbench {

class ModuleHistories;

// Add-Ins > Implement Interface: the interfaces a class implements, the first chosen; OK or a
// double click takes the chosen one.
class ImplementInterfaceWindow : public QDialog {
    Q_OBJECT
public:
    ImplementInterfaceWindow(const std::vector<std::u16string>& interfaces, const QString& component,
                             QWidget* parent = nullptr);

    std::u16string Chosen() const;
    QListWidget* List() const { return list_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    QListWidget* list_;
    QDialogButtonBox* buttons_;
};

// Implements an interface of the component: the one its Implements statements name that the
// project holds, or the one the user chooses among several; applied as one undo step. Every
// outcome but success is told in a message box over `parent`.
void ImplementInterfaceIn(QWidget* parent, InterfaceRefactoring& refactoring, ModuleHistories& histories,
                          const std::shared_ptr<vbhost::FileComponent>& component);

}  // namespace tavrolin::workbench
