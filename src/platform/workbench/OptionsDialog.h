#pragma once

#include "platform/workbench/EditorSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;

namespace tavrolin::workbench {

// Tools > Options: the code windows' font and size, the colour of each kind of text
// ("Automatic" follows the system, or one of VB's sixteen colours) and pretty listing.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(const EditorSettings& settings, QWidget* parent = nullptr);

    // What the dialog shows now.
    EditorSettings Settings() const;

private:
    QFontComboBox* font_;
    QSpinBox* size_;
    std::array<QComboBox*, kTextKinds> colours_{};
    QCheckBox* prettyListing_;
    QString systemFont_;  // the font the system gives code, shown when none was chosen
};

}  // namespace tavrolin::workbench
