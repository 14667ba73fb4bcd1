#pragma once

#include "platform/forms/WindowSystem.h"
#include "platform/qt/FormWindow.h"

#include <QPointer>

#include <map>
#include <vector>

class QEventLoop;

namespace tavrolin::qt {

// Real windows for form models: one FormWindow per loaded form, created when the form is shown
// and taken away when it is unloaded; Qt message boxes. Needs a running QApplication.
// A form must be unloaded before it is destroyed.
class QtWindowSystem : public forms::WindowSystem {
public:
    QtWindowSystem() = default;
    ~QtWindowSystem() override;
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    void ShowForm(forms::Form& form, bool modal) override;
    void UnloadForm(forms::Form& form) override;
    void BringToFront(forms::Form& form) override;
    forms::VbMsgBoxResult MsgBox(const std::u16string& prompt, forms::VbMsgBoxStyle style,
                                 const std::u16string& title) override;

    // The window of a shown form, or null.
    FormWindow* WindowOf(const forms::Form& form) const;

    // Runs the event loop until no form is shown any more (at once when none is).
    void RunWhileFormsShown();
    // The shown forms, in the order they were shown.
    const std::vector<const forms::Form*>& ShownForms() const { return shownOrder_; }

private:
    void RunLoop(const forms::Form& form);

    std::map<const forms::Form*, QPointer<FormWindow>> windows_;
    std::multimap<const forms::Form*, QEventLoop*> loops_;
    std::vector<const forms::Form*> shownOrder_;
    QEventLoop* whileShown_ = nullptr;
};

}  // namespace tavrolin::qt
