#pragma once

#include "platform/forms/Form.h"
#include "platform/qt/Twips.h"

#include <QDialog>
#include <QHash>

#include <cstddef>
#include <map>

namespace tavrolin::qt {

// The window of a loaded form model: a fixed-size dialog with a widget at each control's twip
// rectangle. User actions go to the model's User* entry points (which raise the VB events);
// model changes come back through its observer and are shown on the widgets. Keys that VB
// gives the form (Tab, access keys, Enter, Esc, arrows in an option group) are routed through
// the model, so the widgets' own handling of them never runs besides it.
class FormWindow : public QDialog {
    Q_OBJECT

public:
    explicit FormWindow(forms::Form& form, TwipScale scale = ScreenTwipScale());
    ~FormWindow() override;

    // The widget that shows the control, or null.
    QWidget* WidgetOf(const forms::Control& control) const;

    // Shows the window centred on its screen, the focus on the model's active control.
    void Present();
    // The form was unloaded: stop showing it and forwarding to it.
    void Detach();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Build(const TwipScale& scale);
    void FitFont();
    void Connect(forms::Control& control, QWidget& widget);
    void OnModelChange(forms::Control* control, forms::Property property);
    void ShowFocus();
    forms::Control* ControlOf(QObject* object) const;
    bool HandleKey(QObject* target, QKeyEvent* event);
    // Runs a user action on the model unless the window is detached, then shows the model's
    // state of the control again (the model may have refused or adjusted the input).
    template <class Action>
    void User(forms::Control& control, Action action);

    forms::Form* form_;
    std::size_t observer_ = 0;
    std::map<const forms::Control*, QWidget*> widgets_;
    QHash<QObject*, forms::Control*> controls_;
    bool applying_ = false;
};

}  // namespace tavrolin::qt
