#include "platform/workbench/FindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* objectName) {
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(widget->text().remove(u'&'));
    return widget;
}

}  // namespace

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent),
      findWhat_(new QLineEdit(this)),
      replaceLabel_(new QLabel(QStringLiteral("Re&place with:"), this)),
      replaceWith_(new QLineEdit(this)),
      procedure_(Named(new QRadioButton(QStringLiteral("Current &Procedure"), this), "ScopeProcedure")),
      module_(Named(new QRadioButton(QStringLiteral("Current &Module"), this), "ScopeModule")),
      project_(Named(new QRadioButton(QStringLiteral("Current Pro&ject"), this), "ScopeProject")),
      wholeWord_(Named(new QCheckBox(QStringLiteral("Find Whole &Word Only"), this), "WholeWord")),
      matchCase_(Named(new QCheckBox(QStringLiteral("Match &Case"), this), "MatchCase")),
      pattern_(Named(new QCheckBox(QStringLiteral("Use Pattern Matc&hing"), this), "PatternMatching")),
      findNext_(Named(new QPushButton(QStringLiteral("&Find Next"), this), "FindNextButton")),
      replace_(Named(new QPushButton(QStringLiteral("&Replace"), this), "ReplaceButton")),
      replaceAll_(Named(new QPushButton(QStringLiteral("Replace &All"), this), "ReplaceAllButton")) {
    setObjectName(QStringLiteral("FindDialog"));
    findWhat_->setObjectName(QStringLiteral("FindWhat"));
    findWhat_->setAccessibleName(QStringLiteral("Find what"));
    replaceWith_->setObjectName(QStringLiteral("ReplaceWith"));
    replaceWith_->setAccessibleName(QStringLiteral("Replace with"));
    module_->setChecked(true);

    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(findWhat_);
    replaceLabel_->setBuddy(replaceWith_);
    auto* texts = new QGridLayout;
    texts->addWidget(findLabel, 0, 0);
    texts->addWidget(findWhat_, 0, 1);
    texts->addWidget(replaceLabel_, 1, 0);
    texts->addWidget(replaceWith_, 1, 1);

    auto* scope = new QGroupBox(QStringLiteral("Search"), this);
    scope->setAccessibleName(QStringLiteral("Search"));
    auto* scopeLayout = new QVBoxLayout(scope);
    for (QRadioButton* button : {procedure_, module_, project_}) scopeLayout->addWidget(button);
    auto* how = new QVBoxLayout;
    for (QCheckBox* box : {wholeWord_, matchCase_, pattern_}) how->addWidget(box);
    how->addStretch();
    auto* choices = new QHBoxLayout;
    choices->addWidget(scope);
    choices->addLayout(how);

    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {findNext_, cancel, replace_, replaceAll_}) buttons->addWidget(button);
    buttons->addStretch();
    findNext_->setDefault(true);

    auto* left = new QVBoxLayout;
    left->addLayout(texts);
    left->addLayout(choices);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(findNext_, &QPushButton::clicked, this, &FindDialog::FindNextClicked);
    connect(replace_, &QPushButton::clicked, this, &FindDialog::ReplaceClicked);
    connect(replaceAll_, &QPushButton::clicked, this, &FindDialog::ReplaceAllClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(findWhat_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (QPushButton* button : {findNext_, replace_, replaceAll_}) button->setEnabled(!text.isEmpty());
    });
}

void FindDialog::ShowFind(const QString& text) { Present(false, text); }

void FindDialog::ShowReplace(const QString& text) { Present(true, text); }

void FindDialog::Present(bool replacing, const QString& text) {
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setAccessibleName(windowTitle());
    for (QWidget* widget : std::initializer_list<QWidget*>{replaceLabel_, replaceWith_, replace_, replaceAll_})
        widget->setVisible(replacing);
    if (!text.isEmpty()) findWhat_->setText(text);
    findNext_->setEnabled(!findWhat_->text().isEmpty());
    replace_->setEnabled(findNext_->isEnabled());
    replaceAll_->setEnabled(findNext_->isEnabled());
    adjustSize();
    show();
    raise();
    activateWindow();
    findWhat_->setFocus();
    findWhat_->selectAll();
}

SearchOptions FindDialog::Options() const {
    return {findWhat_->text(), wholeWord_->isChecked(), matchCase_->isChecked(), pattern_->isChecked()};
}

SearchScope FindDialog::Scope() const {
    if (procedure_->isChecked()) return SearchScope::Procedure;
    if (project_->isChecked()) return SearchScope::Project;
    return SearchScope::Module;
}

QString FindDialog::Replacement() const { return replaceWith_->text(); }

}  // namespace tavrolin::workbench
