#pragma once

#include "platform/workbench/FieldRefactoring.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavrolin::workbench {

// Add-Ins > Encapsulate Fields: each field with a check box, its property name (checked against
// the module's names as it is typed) and whether it is read-only; "Keep the state in a private
// Type" with the Type's and the variable's names. OK is offered while nothing is refused.
class EncapsulateFieldsWindow : public QDialog {
    Q_OBJECT
public:
    EncapsulateFieldsWindow(FieldRefactoring& refactoring, std::shared_ptr<vbhost::FileComponent> component,
                            QWidget* parent = nullptr);

    std::vector<FieldRow> Rows() const;
    std::optional<StateNames> State() const;
    QTableWidget* Table() const { return table_; }
    QCheckBox* KeepInType() const { return inType_; }
    QLabel* ProblemsLabel() const { return problems_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    void Check();

    FieldRefactoring& refactoring_;
    std::shared_ptr<vbhost::FileComponent> component_;
    std::vector<FieldRow> offered_;
    QTableWidget* table_;
    QCheckBox* inType_;
    QLineEdit* typeName_;
    QLineEdit* variableName_;
    QLabel* problems_;
    QDialogButtonBox* buttons_;
};

}  // namespace tavrolin::workbench
