#include "app/ModuleAutoSave.h"

#include "base/VbError.h"
#include "dialog/ApplicationTitle.h"
#include "platform/forms/WindowSystem.h"
#include "base/Utf8.h"
#include "platform/vbhost/FileComponent.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <iostream>

namespace tavrolin {

namespace {

bool IsInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

}  // namespace

ModuleAutoSave::ModuleAutoSave(std::shared_ptr<vbhost::FileComponent> component, forms::WindowSystem& windows)
    : component_(std::move(component)), windows_(windows) {
    if (!component_ || !component_->Module()) return;
    QCoreApplication::instance()->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &ModuleAutoSave::SaveIfChanged);
}

ModuleAutoSave::~ModuleAutoSave() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ModuleAutoSave::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(*event)) SaveIfChanged();
    return QObject::eventFilter(watched, event);
}

void ModuleAutoSave::SaveIfChanged() {
    if (!component_->HasUnsavedChanges()) return;
    const std::uint64_t revision = component_->Module()->Revision();
    if (failed_ && revision == failedRevision_) return;  // told already; retried at the next change
    try {
        component_->Save();
        failed_ = false;
    } catch (const VbError& error) {
        failed_ = true;
        failedRevision_ = revision;
        // Told from an ordinary event, not from inside the dispatch of another.
        QTimer::singleShot(0, this, [this, message = error.Description()] {
            windows_.MsgBox(message, forms::vbCritical, kApplicationTitle);
        });
    }
}

bool ModuleAutoSave::Flush() {
    if (!component_ || !component_->Module()) return true;
    if (!component_->HasUnsavedChanges()) return true;
    try {
        component_->Save();
        failed_ = false;
        return true;
    } catch (const VbError& error) {
        std::cerr << "tavrolin: " << ToUtf8(error.Description()) << '\n';
        return false;
    }
}

}  // namespace tavrolin
