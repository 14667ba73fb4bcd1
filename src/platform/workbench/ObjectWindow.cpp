#include "platform/workbench/ObjectWindow.h"

#include "platform/forms/Form.h"
#include "platform/forms/HeadlessWindowSystem.h"
#include "platform/qt/ControlView.h"
#include "platform/qt/Twips.h"
#include "platform/workbench/CodeLists.h"
#include "platform/workbench/ObjectEvents.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <optional>
#include <set>

namespace tavrolin::workbench {

namespace {

// The control views' kinds, by the class a form file names.
std::optional<forms::ControlKind> KindOf(const QString& type) {
    static const std::pair<const char*, forms::ControlKind> kinds[] = {
        {"VB.Label", forms::ControlKind::Label},           {"VB.Frame", forms::ControlKind::Frame},
        {"VB.TextBox", forms::ControlKind::TextBox},       {"VB.ComboBox", forms::ControlKind::ComboBox},
        {"VB.CheckBox", forms::ControlKind::CheckBox},     {"VB.OptionButton", forms::ControlKind::OptionButton},
        {"VB.CommandButton", forms::ControlKind::CommandButton}};
    for (const auto& [name, kind] : kinds)
        if (type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return kind;
    return std::nullopt;
}

// The object's own name in the Object list ("Form", "UserControl", …).
QString OwnDefaultEvent(vbide::vbext_ComponentType type) {
    const std::vector<CodeObject> own = ObjectsOf(type, {});
    return own.empty() ? QString() : DefaultEventOf(own.front().type);
}

// Nothing under the picture takes a click or the keyboard: the window sees the double clicks.
void MakeInert(QWidget& widget) {
    widget.setAttribute(Qt::WA_TransparentForMouseEvents);
    widget.setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : widget.findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setFocusPolicy(Qt::NoFocus);
    }
}

}  // namespace

ObjectWindow::ObjectWindow(std::shared_ptr<vbhost::FileComponent> component, QWidget* parent)
    : QScrollArea(parent),
      component_(std::move(component)),
      frame_(new QWidget),
      caption_(new QLabel(frame_)),
      surface_(new QWidget(frame_)) {
    setObjectName(QStringLiteral("ObjectWindow"));
    setAccessibleName(QStringLiteral("Object"));
    frame_->setObjectName(QStringLiteral("FormFrame"));
    caption_->setObjectName(QStringLiteral("FormCaption"));
    surface_->setObjectName(QStringLiteral("FormSurface"));
    caption_->setAutoFillBackground(true);
    caption_->setBackgroundRole(QPalette::Highlight);
    caption_->setForegroundRole(QPalette::HighlightedText);
    caption_->setContentsMargins(4, 2, 4, 2);
    surface_->setAutoFillBackground(true);
    surface_->setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(frame_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(surface_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWidget(frame_);
    setBackgroundRole(QPalette::Dark);
    surface_->installEventFilter(this);
    caption_->installEventFilter(this);
    Build();
    listener_ = component_->Module()->AddChangeListener([this](const vbhost::ModuleChange& change) {
        if (change.kind == vbhost::ModuleChange::Kind::Reloaded) Rebuild();
    });
}

ObjectWindow::~ObjectWindow() {
    component_->Module()->RemoveChangeListener(listener_);
    Clear();
}

void ObjectWindow::Clear() {
    for (const auto& [widget, control] : drawn_) delete widget;
    drawn_.clear();
    form_.reset();
    windows_.reset();
}

void ObjectWindow::Rebuild() {
    Clear();
    Build();
}

void ObjectWindow::Build() {
    picture_ = ReadFormPicture(HeaderLinesOf(*component_->Module()));
    const qt::TwipScale scale = qt::ScreenTwipScale();
    caption_->setText(picture_.caption);
    surface_->setFixedSize(scale.Size(picture_.clientWidth, picture_.clientHeight));
    // The kinds the views draw go into a form model of their own; a name and index twice (a
    // damaged file) are drawn once.
    forms::FormDesign design;
    design.Name = picture_.name.toStdU16String();
    design.Caption = picture_.caption.toStdU16String();
    std::vector<std::optional<std::size_t>> designed(picture_.controls.size());
    std::set<std::pair<QString, int>> names;
    for (std::size_t i = 0; i < picture_.controls.size(); ++i) {
        const PictureControl& control = picture_.controls[i];
        const auto kind = KindOf(control.type);
        if (!kind || !names.insert({control.name.toLower(), control.index}).second) continue;
        forms::ControlDesign one;
        one.Kind = *kind;
        one.Name = control.name.toStdU16String();
        one.Index = control.index;
        one.Rect = control.rect;
        one.TabIndex = static_cast<std::int32_t>(i);
        if (*kind == forms::ControlKind::TextBox || *kind == forms::ControlKind::ComboBox)
            one.Text = control.caption.toStdU16String();
        else one.Caption = control.caption.toStdU16String();
        designed[i] = design.Controls.size();
        design.Controls.push_back(std::move(one));
    }
    windows_ = std::make_unique<forms::HeadlessWindowSystem>();
    form_ = std::make_unique<forms::Form>(*windows_, design);
    // In file order, so that a container is drawn below what it holds.
    for (std::size_t i = 0; i < picture_.controls.size(); ++i) {
        const PictureControl& control = picture_.controls[i];
        QWidget* widget = nullptr;
        if (designed[i]) {
            const forms::Control& model = *form_->Controls()[*designed[i]];
            widget = qt::CreateControlWidget(model, surface_);
            qt::ShowControl(model, *widget);
        } else {
            auto* box = new QLabel(control.name, surface_);
            box->setFrameShape(QFrame::Box);
            box->setAlignment(Qt::AlignCenter);
            box->setToolTip(control.type);
            QString name = control.name;
            if (control.index >= 0) name += QStringLiteral("(%1)").arg(control.index);
            box->setObjectName(name);
            widget = box;
        }
        QRect place = scale.Rect(control.rect);
        // A control the designer shows as an icon (a timer) has no size in the file.
        if (place.width() <= 0 || place.height() <= 0) place.setSize(place.size().expandedTo(QSize(28, 28)));
        widget->setGeometry(place);
        MakeInert(*widget);
        widget->show();
        drawn_.emplace_back(widget, i);
    }
}

QWidget* ObjectWindow::ControlWidget(const QString& name, int index) const {
    for (const auto& [widget, control] : drawn_) {
        const PictureControl& drawn = picture_.controls[control];
        if (drawn.index == index && drawn.name.compare(name, Qt::CaseInsensitive) == 0) return widget;
    }
    return nullptr;
}

bool ObjectWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || (watched != surface_ && watched != caption_)) return false;
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == surface_)
        // The control drawn last is on top.
        for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
            if (!it->first->geometry().contains(at)) continue;
            const PictureControl& control = picture_.controls[it->second];
            const QString defaultEvent = DefaultEventOf(control.type);
            emit EventRequested(control.name, defaultEvent);
            return true;
        }
    emit EventRequested(QString(), OwnDefaultEvent(component_->Type()));
    return true;
}

}  // namespace tavrolin::workbench
