#pragma once

#include "platform/workbench/TextSearch.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tavrolin::workbench {

// Where Find and Replace look.
enum class SearchScope { Procedure, Module, Project };

// The Find and Replace window: what to find (and what to put instead), where, and how. It
// stays open beside the code; its buttons ask the workbench to act (see FindReplace).
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    // Shows it for finding only, or with the replace text and buttons, the text to find filled in.
    void ShowFind(const QString& text);
    void ShowReplace(const QString& text);

    SearchOptions Options() const;
    SearchScope Scope() const;
    QString Replacement() const;

    QLineEdit* FindWhat() const { return findWhat_; }
    QLineEdit* ReplaceWith() const { return replaceWith_; }

signals:
    void FindNextClicked();
    void ReplaceClicked();
    void ReplaceAllClicked();

private:
    void Present(bool replacing, const QString& text);

    QLineEdit* findWhat_;
    QLabel* replaceLabel_;
    QLineEdit* replaceWith_;
    QRadioButton* procedure_;
    QRadioButton* module_;
    QRadioButton* project_;
    QCheckBox* wholeWord_;
    QCheckBox* matchCase_;
    QCheckBox* pattern_;
    QPushButton* findNext_;
    QPushButton* replace_;
    QPushButton* replaceAll_;
};

}  // namespace tavrolin::workbench
