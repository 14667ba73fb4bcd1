#include "app/SaveOnIdle.h"

#include "core/VbError.h"
#include "dialog/ApplicationTitle.h"
#include "platform/forms/WindowSystem.h"
#include "platform/os/Utf8.h"
#include "platform/vbhost/FileComponent.h"

#include <QAbstractEventDispatcher>
#include <QTimer>

#include <iostream>

namespace tavrolin {

SaveOnIdle::SaveOnIdle(std::shared_ptr<vbhost::FileComponent> component, forms::WindowSystem& windows)
    : component_(std::move(component)), windows_(windows) {
    if (!component_ || !component_->Module()) return;
    written_ = component_->Module()->Serialize();
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &SaveOnIdle::SaveIfChanged);
}

void SaveOnIdle::SaveIfChanged() {
    std::string text = component_->Module()->Serialize();
    if (text == written_) return;
    written_ = std::move(text);
    try {
        component_->Save();
        failed_ = false;
    } catch (const VbError& error) {
        failed_ = true;
        // Told from an ordinary event, not from inside the loop's idle notification.
        QTimer::singleShot(0, this, [this, message = error.Description()] {
            windows_.MsgBox(message, forms::vbCritical, kApplicationTitle);
        });
    }
}

bool SaveOnIdle::Flush() {
    if (!component_ || !component_->Module()) return true;
    if (component_->Module()->Serialize() == written_ && !failed_) return true;
    try {
        component_->Save();
        written_ = component_->Module()->Serialize();
        failed_ = false;
        return true;
    } catch (const VbError& error) {
        std::cerr << "tavrolin: " << ToUtf8(error.Description()) << '\n';
        return false;
    }
}

}  // namespace tavrolin
