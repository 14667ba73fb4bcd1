#include "platform/workbench/AddInManager.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "platform/vbhost/AddInList.h"
#include "platform/workbench/MessageText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavrolin::workbench {

AddInManager::AddInManager(vbhost::Host& host, QWidget* parent)
    : QDialog(parent),
      host_(host),
      list_(new QTreeWidget(this)),
      description_(new QLabel(this)),
      loaded_(new QCheckBox(QStringLiteral("&Loaded/Unloaded"), this)),
      startup_(new QCheckBox(QStringLiteral("Load on &Startup"), this)) {
    setObjectName(QStringLiteral("AddInManager"));
    setWindowTitle(QStringLiteral("Add-In Manager"));
    list_->setObjectName(QStringLiteral("AddInList"));
    loaded_->setObjectName(QStringLiteral("chkLoaded"));
    startup_->setObjectName(QStringLiteral("chkStartup"));
    list_->setHeaderLabels({QStringLiteral("Available Add-Ins"), QStringLiteral("Load Behavior")});
    list_->setRootIsDecorated(false);

    const std::vector<vbhost::AddInListEntry> listed = vbhost::ReadAddInList();
    const auto listedValue = [&](const std::u16string& progId) -> const vbhost::AddInListEntry* {
        for (const auto& entry : listed)
            if (TextEquals(entry.progId, progId)) return &entry;
        return nullptr;
    };
    for (const auto& known : host_.AddIns().KnownAddIns()) {
        Row row;
        row.progId = known.progId;
        row.description = known.description;
        row.known = true;
        row.loaded = row.wasLoaded = host_.IsConnected(known.progId);
        const auto* entry = listedValue(known.progId);
        row.startup = row.wasStartup = entry && entry->LoadOnStartup();
        rows_.push_back(row);
    }
    for (const auto& entry : listed) {
        if (host_.AddIns().Contains(entry.progId)) continue;
        Row row;
        row.progId = entry.progId;
        row.description = u"Not available here: this IDE has no add-in of that name.";
        row.startup = row.wasStartup = entry.LoadOnStartup();
        rows_.push_back(row);
    }
    for (const Row& row : rows_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, QString::fromStdU16String(row.progId));
        item->setText(1, Behaviour(row));
        if (!row.known) item->setForeground(0, QColor(128, 128, 128));
    }

    auto* behaviour = new QGroupBox(QStringLiteral("Load Behavior"), this);
    auto* boxes = new QVBoxLayout(behaviour);
    boxes->addWidget(loaded_);
    boxes->addWidget(startup_);
    auto* lower = new QHBoxLayout;
    description_->setWordWrap(true);
    description_->setObjectName(QStringLiteral("AddInDescription"));
    lower->addWidget(description_, 1);
    lower->addWidget(behaviour);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(lower);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
        StoreRow();
        ShowRow(list_->currentIndex().row());
    });
    connect(loaded_, &QCheckBox::toggled, this, [this] { StoreRow(); });
    connect(startup_, &QCheckBox::toggled, this, [this] { StoreRow(); });
    resize(520, 360);
    if (!rows_.empty()) list_->setCurrentItem(list_->topLevelItem(0));
    else ShowRow(-1);
}

QString AddInManager::Behaviour(const Row& row) const {
    if (!row.known) return QStringLiteral("Not available here");
    QString text = row.startup ? QStringLiteral("Startup / ") : QString();
    return text + (row.loaded ? QStringLiteral("Loaded") : QStringLiteral("Unloaded"));
}

void AddInManager::ShowRow(int index) {
    current_ = -1;
    const bool valid = index >= 0 && static_cast<std::size_t>(index) < rows_.size();
    const Row* row = valid ? &rows_[static_cast<std::size_t>(index)] : nullptr;
    description_->setText(row ? QString::fromStdU16String(row->description) : QString());
    loaded_->setChecked(row && row->loaded);
    startup_->setChecked(row && row->startup);
    loaded_->setEnabled(row && row->known);
    startup_->setEnabled(row && row->known);
    current_ = valid ? index : -1;
}

void AddInManager::StoreRow() {
    if (current_ < 0) return;
    Row& row = rows_[static_cast<std::size_t>(current_)];
    if (!row.known) return;
    row.loaded = loaded_->isChecked();
    row.startup = startup_->isChecked();
    list_->topLevelItem(current_)->setText(1, Behaviour(row));
}

void AddInManager::Apply() {
    StoreRow();
    bool changed = false;
    for (Row& row : rows_) {
        if (!row.known) continue;
        try {
            if (row.loaded && !host_.IsConnected(row.progId)) {
                host_.ConnectAddIn(row.progId, vbide::vbext_cm_AfterStartup);
                changed = true;
            } else if (!row.loaded && host_.IsConnected(row.progId)) {
                host_.DisconnectAddIn(row.progId, vbide::vbext_dm_UserClosed);
                changed = true;
            }
        } catch (const VbError& error) {
            QMessageBox::critical(this, QStringLiteral("Tavrolin"), ShownMessage(error.Description()));
        }
        if (row.startup != row.wasStartup) {
            if (vbhost::WriteLoadOnStartup(row.progId, row.startup)) {
                row.wasStartup = row.startup;
                changed = true;
            } else {
                QMessageBox::critical(this, QStringLiteral("Tavrolin"),
                                      QStringLiteral("Cannot write the add-in list file %1")
                                          .arg(QString::fromLatin1(vbhost::kAddInListFileName)));
            }
        }
    }
    if (changed) host_.NotifyAddInsUpdate();
}

void AddInManager::accept() {
    Apply();
    QDialog::accept();
}

}  // namespace tavrolin::workbench
