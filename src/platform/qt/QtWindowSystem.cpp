#include "platform/qt/QtWindowSystem.h"

#include "platform/forms/Form.h"
#include "platform/qt/MessageBox.h"

#include <QEventLoop>

#include <algorithm>

namespace tavrolin::qt {

QtWindowSystem::~QtWindowSystem() {
    for (auto& [form, window] : windows_) delete window.data();
}

void QtWindowSystem::ShowForm(forms::Form& form, bool modal) {
    QPointer<FormWindow>& window = windows_[&form];
    if (!window) {
        window = new FormWindow(form);
        shownOrder_.push_back(&form);
    }
    window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    window->Present();
    if (modal) RunLoop(form);
}

void QtWindowSystem::UnloadForm(forms::Form& form) {
    std::erase(shownOrder_, &form);
    if (const auto found = windows_.find(&form); found != windows_.end()) {
        if (FormWindow* window = found->second) {
            window->Detach();
            window->hide();
            // The unload may come from inside one of the window's own signal handlers.
            window->deleteLater();
        }
        windows_.erase(found);
    }
    const auto [first, last] = loops_.equal_range(&form);
    for (auto loop = first; loop != last; ++loop) loop->second->quit();
    if (shownOrder_.empty() && whileShown_) whileShown_->quit();
}

void QtWindowSystem::BringToFront(forms::Form& form) {
    if (FormWindow* window = WindowOf(form)) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

forms::VbMsgBoxResult QtWindowSystem::MsgBox(const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                             const std::u16string& title) {
    QWidget* parent = shownOrder_.empty() ? nullptr : WindowOf(*shownOrder_.back());
    return ShowMessageBox(parent, prompt, style, title);
}

FormWindow* QtWindowSystem::WindowOf(const forms::Form& form) const {
    const auto found = windows_.find(&form);
    return found == windows_.end() ? nullptr : found->second.data();
}

void QtWindowSystem::RunWhileFormsShown() {
    if (shownOrder_.empty() || whileShown_) return;
    QEventLoop loop;
    whileShown_ = &loop;
    loop.exec();
    whileShown_ = nullptr;
}

void QtWindowSystem::RunLoop(const forms::Form& form) {
    if (!form.Loaded() || !WindowOf(form)) return;
    QEventLoop loop;
    const auto entry = loops_.emplace(&form, &loop);
    loop.exec(QEventLoop::DialogExec);
    loops_.erase(entry);
}

}  // namespace tavrolin::qt
