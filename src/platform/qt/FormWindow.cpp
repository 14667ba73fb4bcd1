#include "platform/qt/FormWindow.h"

#include "platform/forms/AccessKey.h"
#include "platform/forms/Frame.h"  // a control's container
#include "platform/qt/ControlView.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

namespace tavrolin::qt {
namespace {

using forms::Control;
using forms::Property;

// Alt and a letter or digit: an access key.
bool IsAccessChord(const QKeyEvent& event) {
    // Shift and the keypad flag are ignored, so Alt+Shift+A is a chord too; Ctrl+Alt+A is not,
    // because what remains must be Alt alone.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event.key();
    return modifiers == Qt::AltModifier &&
           ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9));
}

}  // namespace

FormWindow::FormWindow(forms::Form& form, TwipScale scale) : form_(&form) {
    // A fixed dialog with a close button only; a tool window has no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromStdU16String(form.Caption()));
    setFixedSize(scale.Size(form.Design().ClientWidth, form.Design().ClientHeight));
    setObjectName(QString::fromStdU16String(form.Design().Name));
    Build(scale);
    installEventFilter(this);
    // Registered last, so that no change is reported before the maps are filled.
    observer_ = form.AddObserver([this](Control* control, Property property) { OnModelChange(control, property); });
}

// The observer captures this, so it must be gone before the window is. A form that is still
// attached has to be alive here.
FormWindow::~FormWindow() { Detach(); }

void FormWindow::Build(const TwipScale& scale) {
    // Containers first, so that the controls they hold can be placed inside them; otherwise the
    // controls stack in their order in the form.
    std::vector<Control*> ordered = form_->Controls();
    std::ranges::stable_partition(ordered, [](const Control* c) { return ViewOf(*c).HoldsControls(); });
    for (Control* control : ordered) {
        QWidget* parent = control->Container() ? widgets_.at(control->Container()) : this;
        QWidget* widget = CreateControlWidget(*control, parent);
        widget->setGeometry(scale.Rect(control->Rect()));
        widgets_[control] = widget;
        for (QWidget* input : ViewOf(*control).InputWidgets(*widget)) {
            controls_.insert(input, control);
            input->installEventFilter(this);
        }
        ShowControl(*control, *widget);
        Connect(*control, *widget);
    }
    for (Control* control : form_->Controls())
        if (const Control* next = form_->NextTabStop(control))
            ViewOf(*control).LinkToNext(*control, *widgets_.at(control), *next, *widgets_.at(next));
    FitFont();
}

// Twip layouts are made for the 8-point dialog font of VB. The toolkit's family is kept, at the
// largest size from 8 points down at which every caption of a label, check box or option button
// fits its rectangle; one size for the whole window, so that no caption looks different.
void FormWindow::FitFont() {
    std::vector<std::pair<QWidget*, int>> captioned;  // each with what it needs besides its text
    for (const auto& [control, widget] : widgets_) {
        if (!ViewOf(*control).FitsCaption()) continue;
        const QString text = QString::fromStdU16String(forms::DisplayCaption(control->Caption()));
        captioned.emplace_back(widget, widget->sizeHint().width() - widget->fontMetrics().horizontalAdvance(text));
    }
    QFont font = this->font();
    for (double size = 8.0;; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        const bool fits = std::ranges::all_of(captioned, [&](const auto& entry) {
            const QString text = QString::fromStdU16String(forms::DisplayCaption(ControlOf(entry.first)->Caption()));
            return metrics.horizontalAdvance(text) + entry.second <= entry.first->width();
        });
        if (fits || size <= 6.0) break;
    }
    setFont(font);
}

void FormWindow::Connect(Control& control, QWidget& widget) {
    ViewOf(control).Connect(control, widget, *this,
                            [this](Control& target, const std::function<void()>& action) { User(target, action); });
}

template <class Action>
void FormWindow::User(Control& control, Action action) {
    if (!form_ || applying_) return;
    action();
    if (!form_) return;
    QWidget* widget = WidgetOf(control);
    if (!widget) return;
    const bool was = std::exchange(applying_, true);
    ShowProperty(control, *widget, ViewOf(control).Echo());
    applying_ = was;
}

QWidget* FormWindow::WidgetOf(const Control& control) const {
    const auto found = widgets_.find(&control);
    return found == widgets_.end() ? nullptr : found->second;
}

// Null for the window itself, whose events pass through the same filter, so callers must test the
// result.
Control* FormWindow::ControlOf(QObject* object) const { return controls_.value(object, nullptr); }

void FormWindow::Present() {
    ShowFocus();
    // With 1920x1080 available, the screen's centre is (959, 539); a 400x300 window has its own at
    // (199, 149) and moves to (760, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

// A null form_ marks the window as detached. A second call does nothing, so both UnloadForm and
// the destructor can make it.
void FormWindow::Detach() {
    if (!form_) return;
    form_->RemoveObserver(observer_);
    form_ = nullptr;
}

void FormWindow::OnModelChange(Control* control, Property property) {
    if (!form_) return;
    const bool was = std::exchange(applying_, true);
    // A null control stands for the form itself, of which only the caption is shown.
    if (!control) {
        if (property == Property::Caption) setWindowTitle(QString::fromStdU16String(form_->Caption()));
    } else if (property == Property::Focus) {
        ShowFocus();
    } else if (QWidget* widget = WidgetOf(*control)) {
        ShowProperty(*control, *widget, property);
    }
    applying_ = was;
}

// The model's active control decides; with none, the widget that has the focus loses it. The flag
// keeps the resulting FocusIn from going back to the model as a user's choice.
void FormWindow::ShowFocus() {
    if (!form_) return;
    const bool was = std::exchange(applying_, true);
    if (Control* active = form_->ActiveControl(); active && WidgetOf(*active)) {
        WidgetOf(*active)->setFocus(Qt::OtherFocusReason);
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    applying_ = was;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (!form_) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: return HandleKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (Control* control = ControlOf(watched)) ViewOf(*control).MousePress(*control, *static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::FocusIn: {
        Control* control = ControlOf(watched);
        if (!control || applying_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Reactivating the window only restores the focus: the model's control keeps it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) form_->UserFocus(*control);
        if (form_ && form_->ActiveControl() != control) ShowFocus();
        return false;
    }
    default: return false;
    }
}

bool FormWindow::HandleKey(QObject* target, QKeyEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Access keys are the form's: no widget shortcut may take them first.
        if (!IsAccessChord(*event)) return false;
        event->accept();
        return true;
    }
    if (IsAccessChord(*event)) {
        form_->UserAccessKey(static_cast<char16_t>(event->key()));
        return true;
    }
    if (Control* control = ControlOf(target); control && WidgetOf(*control) &&
                                               ViewOf(*control).Key(*form_, *control, *WidgetOf(*control), *event))
        return true;
    // Enter and Esc press the form's default and cancel buttons.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (IsEnterKey(event->key()) && !(modifiers & Qt::AltModifier)) {
        form_->UserPressDefault();
        return true;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        form_->UserPressCancel();
        return true;
    }
    return false;
}

bool FormWindow::focusNextPrevChild(bool next) {
    if (!form_) return QDialog::focusNextPrevChild(next);
    // While a model change is shown, the model moves the focus itself.
    if (applying_) return true;
    // Shift+Tab comes with next false and searches backwards. Without a tab stop the focus stays,
    // and true is returned all the same, so that Qt does not apply its own order.
    if (Control* to = form_->NextTabStop(form_->ActiveControl(), !next)) form_->UserFocus(*to);
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event) {
    if (!form_) {
        event->accept();
        return;
    }
    // The model unloads the form; its window system then takes the window away.
    event->ignore();
    form_->UserClose();
}

// QDialog's version hides the window, which would leave the form loaded with nothing on screen.
void FormWindow::reject() {
    // Esc reaches the cancel button through the model; nothing else closes the window.
}

}  // namespace tavrolin::qt
