#include "platform/workbench/EncapsulateFieldsWindow.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

enum Column { kField, kProperty, kReadOnly };

QTableWidgetItem* CheckItem(const QString& text, bool checked, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags));
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

}  // namespace

EncapsulateFieldsWindow::EncapsulateFieldsWindow(FieldRefactoring& refactoring,
                                                 std::shared_ptr<vbhost::FileComponent> component, QWidget* parent)
    : QDialog(parent), refactoring_(refactoring), component_(std::move(component)) {
    setObjectName(QStringLiteral("EncapsulateFieldsWindow"));
    setWindowTitle(QStringLiteral("Encapsulate Fields - ") + QString::fromStdU16String(component_->Name()));
    offered_ = refactoring_.Offered(*component_);

    table_ = new QTableWidget(static_cast<int>(offered_.size()), 3, this);
    table_->setObjectName(QStringLiteral("FieldTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Field"), QStringLiteral("Property"), QStringLiteral("Read-only")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < table_->rowCount(); ++row) {
        const FieldRow& field = offered_[static_cast<std::size_t>(row)];
        table_->setItem(row, kField, CheckItem(QString::fromStdU16String(field.Field), field.Checked, false));
        auto* property = new QTableWidgetItem(QString::fromStdU16String(field.Property));
        table_->setItem(row, kProperty, property);
        table_->setItem(row, kReadOnly, CheckItem(QString(), field.ReadOnly, false));
    }

    const StateNames proposed = refactoring_.ProposedState(*component_);
    inType_ = new QCheckBox(QStringLiteral("&Keep the state in a private Type"), this);
    inType_->setObjectName(QStringLiteral("KeepInType"));
    typeName_ = new QLineEdit(QString::fromStdU16String(proposed.TypeName), this);
    typeName_->setObjectName(QStringLiteral("TypeName"));
    variableName_ = new QLineEdit(QString::fromStdU16String(proposed.VariableName), this);
    variableName_->setObjectName(QStringLiteral("VariableName"));
    auto* names = new QFormLayout;
    names->addRow(QStringLiteral("&Type:"), typeName_);
    names->addRow(QStringLiteral("&Variable:"), variableName_);

    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("Problems"));
    problems_->setWordWrap(true);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(inType_);
    layout->addLayout(names);
    layout->addWidget(problems_);
    layout->addWidget(buttons_);

    connect(table_, &QTableWidget::itemChanged, this, &EncapsulateFieldsWindow::Check);
    connect(inType_, &QCheckBox::toggled, this, &EncapsulateFieldsWindow::Check);
    connect(typeName_, &QLineEdit::textChanged, this, &EncapsulateFieldsWindow::Check);
    connect(variableName_, &QLineEdit::textChanged, this, &EncapsulateFieldsWindow::Check);
    Check();
}

std::vector<FieldRow> EncapsulateFieldsWindow::Rows() const {
    std::vector<FieldRow> rows;
    for (int row = 0; row < table_->rowCount(); ++row)
        rows.push_back({offered_[static_cast<std::size_t>(row)].Field, table_->item(row, kProperty)->text().toStdU16String(),
                        table_->item(row, kReadOnly)->checkState() == Qt::Checked,
                        table_->item(row, kField)->checkState() == Qt::Checked});
    return rows;
}

std::optional<StateNames> EncapsulateFieldsWindow::State() const {
    if (!inType_->isChecked()) return std::nullopt;
    return StateNames{typeName_->text().toStdU16String(), variableName_->text().toStdU16String()};
}

void EncapsulateFieldsWindow::Check() {
    typeName_->setEnabled(inType_->isChecked());
    variableName_->setEnabled(inType_->isChecked());
    const std::vector<FieldRow> rows = Rows();
    const bool any = std::any_of(rows.begin(), rows.end(), [](const FieldRow& row) { return row.Checked; });
    QString text;
    if (!any) text = QStringLiteral("No field is checked.");
    else
        for (const std::u16string& problem : refactoring_.Problems(*component_, rows, State()))
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdU16String(problem);
    problems_->setText(text);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(text.isEmpty());
}

}  // namespace tavrolin::workbench
