#include "platform/workbench/ProjectFiles.h"

#include "base/VbError.h"
#include "platform/os/Files.h"
#include "platform/os/LockWait.h"
#include "platform/qt/LockWaitDialog.h"
#include "platform/workbench/MessageText.h"

#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

#include <set>

namespace tavrolin::workbench {

namespace {

const QString kTitle = QStringLiteral("Tavrolin");

QString FileName(const vbhost::FileComponent& component) { return ShownFileName(component.Path()); }

}  // namespace

ProjectFiles::ProjectFiles(vbhost::Host& host, QWidget& owner, UnsavedRule unsaved)
    : QObject(&owner), host_(host), owner_(owner), unsaved_(std::move(unsaved)), watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        // Give the other program a moment to finish writing.
        QTimer::singleShot(200, this, &ProjectFiles::CheckOnDisk);
    });
}

void ProjectFiles::Watch() {
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    if (!host_.Project()) return;
    QStringList paths;
    for (const auto& component : host_.Project()->Components())
        if (component->ModuleRead()) paths << QString::fromStdString(component->Path().string());
    paths.removeDuplicates();
    if (!paths.isEmpty()) watcher_->addPaths(paths);
}

void ProjectFiles::WatchToo(const vbhost::FileComponent& component) {
    if (!watcher_->files().contains(QString::fromStdString(component.Path().string()))) Watch();
}

bool ProjectFiles::Save(vbhost::FileComponent& component) {
    // A wait for another program's lock is shown over the owner; a change on disk seen
    // meanwhile is looked at once the save is done.
    qt::LockWaitDialog lockWait(&owner_);
    const LockWaitScope waitShown(lockWait);
    try {
        const QScopedValueRollback<bool> saving(asking_, true);
        component.Save();
    } catch (const VbError& error) {
        if (!IsFileChangedError(error)) {
            QMessageBox::critical(&owner_, kTitle, ShownMessage(error.Description()));
            return false;
        }
        // Another program changed the file since it was read: nothing was written. The answer
        // settles it; no other prompt about the file comes up meanwhile.
        const QScopedValueRollback<bool> asking(asking_, true);
        QMessageBox box(QMessageBox::Warning, kTitle,
                        FileName(component) +
                            QStringLiteral(" has been changed by another program since it was read.\n\nReplace it "
                                           "with your version, or load the file and lose your changes?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &owner_);
        box.setObjectName(QStringLiteral("ChangedBeforeSavePrompt"));
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Replace It"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Load the File"));
        box.setDefaultButton(QMessageBox::Cancel);
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel) return false;
        try {
            if (answer == QMessageBox::Yes) {
                component.AcceptDiskState();
                component.Save();
            } else {
                component.Reload();
            }
        } catch (const VbError& again) {
            QMessageBox::critical(&owner_, kTitle, ShownMessage(again.Description()));
            return false;
        }
    }
    emit Saved(component);
    emit StateChanged();
    return true;
}

bool ProjectFiles::SaveAll() {
    bool all = true;
    if (!host_.Project()) return all;
    for (const auto& component : host_.Project()->Components())
        if (IsUnsaved(*component)) all = Save(*component) && all;
    return all;
}

bool ProjectFiles::ConfirmUnsavedChanges() {
    QStringList names;
    std::set<const vbhost::FileComponent*> named;  // a file listed twice is named once
    if (host_.Project())
        for (const auto& component : host_.Project()->Components())
            if (IsUnsaved(*component) && named.insert(component.get()).second) names << FileName(*component);
    if (names.isEmpty()) return true;
    const QScopedValueRollback<bool> asking(asking_, true);
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Save changes to the following files?\n\n") + names.join(u'\n'),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, &owner_);
    box.setObjectName(QStringLiteral("SaveChangesPrompt"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveAll();
    case QMessageBox::No: return true;
    default: return false;
    }
}

void ProjectFiles::CheckOnDisk() {
    if (!host_.Project()) return;
    // A change seen while the user answers about files is looked at once the answer is in.
    if (asking_) {
        QTimer::singleShot(500, this, &ProjectFiles::CheckOnDisk);
        return;
    }
    const QScopedValueRollback<bool> checking(asking_, true);
    for (const auto& component : host_.Project()->Components()) {
        if (!component->ChangedOnDisk()) continue;
        bool load = !IsUnsaved(*component);
        if (!load) {
            QMessageBox box(QMessageBox::Warning, kTitle,
                            FileName(*component) +
                                QStringLiteral(" has been changed by another program.\n\nKeep your changes, or "
                                               "load the file and lose them?"),
                            QMessageBox::Yes | QMessageBox::No, &owner_);
            box.setObjectName(QStringLiteral("ChangedOnDiskPrompt"));
            box.button(QMessageBox::Yes)->setText(QStringLiteral("&Keep Mine"));
            box.button(QMessageBox::No)->setText(QStringLiteral("&Load the File"));
            box.setDefaultButton(QMessageBox::Yes);
            load = box.exec() == QMessageBox::No;
        }
        if (!load) {
            component->AcceptDiskState();
            continue;
        }
        try {
            component->Reload();
        } catch (const VbError& error) {
            QMessageBox::critical(&owner_, kTitle, ShownMessage(error.Description()));
        }
    }
    Watch();
    emit StateChanged();
}

}  // namespace tavrolin::workbench
