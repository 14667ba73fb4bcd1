// The workbench started as `tavrolin ide PROJECT --component NAME --line N` starts it, in-process
// and offscreen: the project read while the window is made is the one Open reads, the component's
// code window opens at the line, and a project that cannot be read is told with the workbench
// still started.

#include "addin/Addin.h"
#include "app/WorkbenchStart.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ProjectExplorer.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

using namespace tavrolin;

namespace {

QStringList Labels(const workbench::ProjectExplorer& explorer) {
    QStringList labels;
    for (QTreeWidgetItemIterator it(const_cast<workbench::ProjectExplorer*>(&explorer)); *it; ++it)
        labels << (*it)->text(0);
    return labels;
}

std::unique_ptr<StartedWorkbench> Start(const IdeArguments& arguments) {
    int argc = 1;
    static char name[] = "tavrolin";
    static char* argv[] = {name, nullptr};
    return StartWorkbench(argc, argv, arguments);
}

}  // namespace

class WorkbenchStartTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(home_, {});
    }

    void startsWithTheComponentAtItsLine() {
        IdeArguments arguments;
        arguments.Path = project_;
        arguments.Component = u"cbook";
        arguments.Line = 12;
        const auto started = Start(arguments);
        QVERIFY(started);
        workbench::WorkbenchWindow& window = *started->Window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(started->Host->AddIns().Contains(kConnectProgId));

        // The same project as a window that opens it itself.
        vbhost::Host host;
        workbench::WorkbenchWindow opened(host);
        QVERIFY(opened.Open(project_));
        QCOMPARE(Labels(*window.Explorer()), Labels(*opened.Explorer()));

        workbench::CodeWindow* code = window.ActiveCodeWindow();
        QVERIFY(code);
        QCOMPARE(code->Component()->Name(), u"CBook");
        QCOMPARE(code->Editor()->textCursor().blockNumber() + 1, code->Component()->Module()->CodeLineOfFileLine(12));
        // The window works at once: a double-click in the project window opens another module.
        workbench::ProjectExplorer& explorer = *window.Explorer();
        QTreeWidgetItem* item = explorer.findItems(QStringLiteral("CMember (CMember.cls)"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(item);
        explorer.scrollToItem(item);
        const QPoint at = explorer.visualItemRect(item).center();
        QTest::mouseClick(explorer.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(explorer.viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(window.ActiveCodeWindow() && window.ActiveCodeWindow()->Component()->Name() == u"CMember");
        window.close();
    }

    void aProjectThatCannotBeReadIsToldAndTheWorkbenchStarts() {
        IdeArguments arguments;
        arguments.Path = project_.parent_path() / "Missing.vbp";
        QString told;
        QTimer look;
        connect(&look, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->button(QMessageBox::Ok)->click();
                look.stop();
            }
        });
        look.start(10);
        const auto started = Start(arguments);
        QVERIFY(started);
        QVERIFY2(told.contains(QStringLiteral("Missing.vbp")), qPrintable(told));
        QVERIFY(!started->Host->Project());
        QVERIFY(QTest::qWaitForWindowExposed(started->Window.get()));
        started->Window->close();
    }

private:
    QTemporaryDir home_;
    std::filesystem::path project_;
};

QTEST_MAIN(WorkbenchStartTest)
#include "WorkbenchStartTest.moc"
