#include "platform/workbench/CodeListBox.h"

namespace tavrolin::workbench {

CodeListBox::CodeListBox(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(24);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
}

void CodeListBox::showPopup() {
    // The style's own popup ignores the row limit; the style sheet that gives the list is set
    // when the list first opens, since it costs the window's first paint and only the list needs it.
    if (styleSheet().isEmpty()) setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    QComboBox::showPopup();
}

}  // namespace tavrolin::workbench
