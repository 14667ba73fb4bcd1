#include "platform/workbench/ImplementInterfaceWindow.h"

#include "base/VbError.h"
#include "platform/workbench/MessageText.h"
#include "platform/workbench/ModuleHistories.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

const QString kTitle = QStringLiteral("Tavrolin");

}  // namespace

ImplementInterfaceWindow::ImplementInterfaceWindow(const std::vector<std::u16string>& interfaces,
                                                   const QString& component, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ImplementInterfaceWindow"));
    setWindowTitle(QStringLiteral("Implement Interface - ") + component);
    auto* label = new QLabel(QStringLiteral("&Interface:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("InterfaceList"));
    label->setBuddy(list_);
    for (const std::u16string& name : interfaces) list_->addItem(QString::fromStdU16String(name));
    list_->setCurrentRow(0);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
    list_->setFocus();
}

std::u16string ImplementInterfaceWindow::Chosen() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text().toStdU16String() : std::u16string();
}

void ImplementInterfaceIn(QWidget* parent, InterfaceRefactoring& refactoring, ModuleHistories& histories,
                          const std::shared_ptr<vbhost::FileComponent>& component) {
    if (!component || !component->Module()) {
        QMessageBox::information(parent, kTitle, QStringLiteral("Open the code of a class first."));
        return;
    }
    const QString name = QString::fromStdU16String(component->Name());
    try {
        const std::vector<std::u16string> interfaces = refactoring.Implemented(*component);
        if (interfaces.empty()) {
            QMessageBox::information(parent, kTitle,
                                     name + QStringLiteral(" implements no interface that the project holds."));
            return;
        }
        std::u16string chosen = interfaces.front();
        if (interfaces.size() > 1) {
            ImplementInterfaceWindow window(interfaces, name, parent);
            if (window.exec() != QDialog::Accepted || window.Chosen().empty()) return;
            chosen = window.Chosen();
        }
        std::vector<std::u16string> problems;
        histories.Edit(*component, [&](vbhost::FileCodeModule&) { problems = refactoring.Apply(component, chosen); });
        if (problems.empty()) return;
        QString text;
        for (const std::u16string& problem : problems) text += QString::fromStdU16String(problem) + QStringLiteral("\n");
        QMessageBox::warning(parent, kTitle, text.trimmed());
    } catch (const VbError& error) {
        QMessageBox::critical(parent, kTitle, ShownMessage(error.Description()));
    }
}

}  // namespace tavrolin::workbench
