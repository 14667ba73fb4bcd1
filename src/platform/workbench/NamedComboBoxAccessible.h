#pragma once

class QComboBox;

namespace tavrolin::workbench {

// Gives `box` an accessible interface named by its accessible name, its value the current item
// and its child the list of its items (Qt's own names a combo box by its current item on Linux).
void NameForAssistiveTechnology(QComboBox& box);

}  // namespace tavrolin::workbench
