#pragma once

#include <QComboBox>

namespace tavrolin::workbench {

// A drop-down above a code window (Object, Procedure): a long list opens as a list of at most 24
// rows rather than at the screen's height, and the box is as wide as 16 characters at least.
class CodeListBox : public QComboBox {
public:
    explicit CodeListBox(QWidget* parent = nullptr);
    void showPopup() override;
};

}  // namespace tavrolin::workbench
