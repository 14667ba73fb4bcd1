#include "platform/workbench/AddInsMenu.h"

#include "base/VbError.h"
#include "platform/workbench/MessageText.h"

#include <QMessageBox>

namespace tavrolin::workbench {

AddInsMenu::AddInsMenu(std::shared_ptr<vbhost::HostVbe> vbe, QWidget* parent)
    : QMenu(QStringLiteral("&Add-Ins"), parent), vbe_(std::move(vbe)), bar_(vbe_->Bars()->Bar(u"Add-Ins")) {
    setObjectName(QStringLiteral("AddInsMenu"));
    manager_ = addAction(QStringLiteral("Add-In &Manager..."));
    manager_->setObjectName(QStringLiteral("AddInManagerAction"));
    addSeparator();
    if (bar_) bar_->SetChangeListener([this] { Rebuild(); });
    Rebuild();
}

AddInsMenu::~AddInsMenu() {
    if (bar_) bar_->SetChangeListener(nullptr);
}

void AddInsMenu::Rebuild() {
    for (QAction* action : buttons_) {
        removeAction(action);
        action->deleteLater();
    }
    buttons_.clear();
    if (!bar_) return;
    for (const auto& button : bar_->Buttons()) {
        QAction* action = addAction(QString::fromStdU16String(button->Caption()));
        std::weak_ptr<vbhost::HostCommandBarControl> weak = button;
        connect(action, &QAction::triggered, this, [this, weak] {
            const auto control = weak.lock();
            if (!control) return;
            // A failing add-in must not take the workbench with it.
            try {
                vbe_->EventSource()->RaiseClick(control);
            } catch (const VbError& error) {
                QMessageBox::critical(parentWidget(), QStringLiteral("Tavrolin"),
                                      ShownMessage(error.Description()));
            }
            emit ClickHandled();
        });
        buttons_.push_back(action);
    }
}

QAction* AddInsMenu::ItemCaptioned(const QString& caption) const {
    for (QAction* action : buttons_)
        if (action->text() == caption) return action;
    return nullptr;
}

}  // namespace tavrolin::workbench
