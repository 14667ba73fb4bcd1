// What assistive technology finds in the workbench, offscreen, on the example project: the
// code editor, the project window and the two drop-downs by name, and each drop-down's items,
// before and while its list is open with a click.

#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace tavrolin;

namespace {

// The names of the items an accessible combo box holds, through its list.
QStringList AccessibleItems(QComboBox& box) {
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(&box);
    QStringList names;
    for (int i = 0; i < combo->childCount(); ++i) {
        QAccessibleInterface* child = combo->child(i);
        if (child->role() != QAccessible::List) continue;
        for (int row = 0; row < child->childCount(); ++row) names << child->child(row)->text(QAccessible::Name);
    }
    return names;
}

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

}  // namespace

class WorkbenchAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void namesAndItemsAreInTheTree() {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const auto project = tavrolin::testing::ExampleProjectIn(home, {});
        std::unique_ptr<vbhost::Host> host;
        std::unique_ptr<workbench::WorkbenchWindow> window;
        tavrolin::testing::OpenShown(project, host, window);
        if (QTest::currentTestFailed()) return;
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window, *host, u"frmMain");
        QVERIFY(code);

        const auto named = [](QWidget* widget, const QString& name, QAccessible::Role role) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
            QCOMPARE(accessible->role(), role);
        };
        named(code->Editor(), QStringLiteral("Code - frmMain"), QAccessible::EditableText);
        named(window->Explorer(), QStringLiteral("Project"), QAccessible::Tree);
        named(code->Objects(), QStringLiteral("Object"), QAccessible::ComboBox);
        named(code->Procedures(), QStringLiteral("Procedure"), QAccessible::ComboBox);
        for (QWidget* button : {static_cast<QWidget*>(code->ProcedureViewButton()), static_cast<QWidget*>(code->FullModuleViewButton())})
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->toolTip());
        QCOMPARE(QAccessible::queryAccessibleInterface(code->Objects())->text(QAccessible::Value), QStringLiteral("(General)"));

        QVERIFY(code->Objects()->count() > 2);  // (General), the form, its controls
        QCOMPARE(AccessibleItems(*code->Objects()), Items(*code->Objects()));
        // Opened with a click, the list's items are those of the tree.
        QTest::mouseClick(code->Objects(), Qt::LeftButton);
        QTRY_VERIFY(code->Objects()->view()->isVisible());
        QCOMPARE(AccessibleItems(*code->Objects()), Items(*code->Objects()));
        QTest::keyClick(code->Objects()->view(), Qt::Key_Escape);
        code->Objects()->setCurrentIndex(1);
        code->RefreshNow();
        QTest::mouseClick(code->Procedures(), Qt::LeftButton);
        QTRY_VERIFY(code->Procedures()->view()->isVisible());
        QVERIFY(code->Procedures()->count() > 0);
        QCOMPARE(AccessibleItems(*code->Procedures()), Items(*code->Procedures()));
        QTest::keyClick(code->Procedures()->view(), Qt::Key_Escape);

        tavrolin::testing::CloseDiscarding(window, host);
    }
};

QTEST_MAIN(WorkbenchAccessibilityTest)
#include "WorkbenchAccessibilityTest.moc"
