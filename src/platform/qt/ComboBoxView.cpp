/*
 * Shows a combo box model on an editable Qt combo box and passes typing and picks back to it. Both
 * user signals run through the window's UserAction, after which Echo has the text shown again from
 * the model. The list is rebuilt as a whole whenever it is shown. An accessibility factory,
 * installed with the first box, replaces the toolkit's own description of these boxes.
 */
#include "platform/forms/ComboBox.h"
#include "platform/qt/ControlViews.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace tavrolin::qt {
namespace {

// A type of its own lets AccessibleOf tell these boxes from other combo boxes.
class ModelComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
};

// An editable combo box as assistive technology sees it: named by its label like every other
// box (the toolkit would name it by its text), its text as its value.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        const auto* combo = static_cast<const QComboBox*>(widget());
        if (t == QAccessible::Name) return combo->accessibleName();
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
};

// Qt may ask this about any object; null leaves the object to the other factories.
QAccessibleInterface* AccessibleOf(const QString&, QObject* object) {
    if (auto* combo = dynamic_cast<ModelComboBox*>(object)) return new ComboBoxAccessible(combo);
    return nullptr;
}

// An editable combo box; its line edit takes the focus and the keys.
class ComboBoxView : public ControlView {
public:
    QWidget* Create(const forms::Control&, QWidget* parent) const override {
        // The static initializer runs once, so further boxes do not install the factory again.
        static const bool accessible = (QAccessible::installFactory(AccessibleOf), true);
        (void)accessible;
        auto* combo = new ModelComboBox(parent);
        combo->setEditable(true);
        // Enter must not add the typed text to the list, which mirrors the model's.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(8);
        return combo;
    }
    void Show(const forms::Control& control, QWidget& widget, forms::Property property) const override {
        auto& combo = static_cast<QComboBox&>(widget);
        const auto& box = static_cast<const forms::ComboBox&>(control);
        if (property == forms::Property::Text) {
            const QString text = ToQ(box.Text());
            // Setting the text moves the cursor to the end, so equal text is left alone: the echo
            // after each keystroke would otherwise disturb typing in the middle.
            if (combo.currentText() != text) combo.setEditText(text);
        } else if (property == forms::Property::List) {
            const QSignalBlocker quiet(&combo);
            combo.clear();
            for (std::int32_t i = 0; i < box.ListCount(); ++i) combo.addItem(ToQ(box.ItemView(i)));
            combo.setCurrentIndex(box.ListIndex());
            // The text goes last because setCurrentIndex overwrites it: with ListIndex -1 and Text
            // "abc", the index clears the edit field and this line puts "abc" back.
            combo.setEditText(ToQ(box.Text()));
        }
    }
    void Connect(forms::Control& control, QWidget& widget, QObject& context, const UserAction& user) const override {
        auto& box = static_cast<forms::ComboBox&>(control);
        auto* combo = static_cast<QComboBox*>(&widget);
        // textEdited comes only from the user's editing, not from setEditText, so showing the
        // model's text does not loop back here.
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, &context, [user, &box](const QString& text) {
            user(box, [&] { box.UserSetText(text.toStdU16String()); });
        });
        QObject::connect(combo, &QComboBox::activated, &context,
                         [user, &box](int index) { user(box, [&] { box.UserPick(index); }); });
    }
    forms::Property Echo() const override { return forms::Property::Text; }
    std::vector<QWidget*> InputWidgets(QWidget& widget) const override {
        return {&widget, static_cast<QComboBox&>(widget).lineEdit()};
    }
};

}  // namespace

template <>
const ControlView& TheView<forms::ControlKind::ComboBox>() {
    static const ComboBoxView view;
    return view;
}

}  // namespace tavrolin::qt
