// Add-Ins > Implement Interface in the workbench, offscreen, through the keyboard and the mouse:
// one interface applied at once, a choice among several, each as one undo step writing what
// `generate --implement` writes.

#include "app/Commands.h"
#include "app/WorkbenchRefactoring.h"
#include "platform/os/Files.h"
#include "platform/workbench/AddInsMenu.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/ImplementInterfaceWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <sstream>

using namespace tavrolin;

namespace {

// Drives Add-Ins > Implement Interface with key and mouse events and holds the module text it
// leaves against what RunGenerate writes for the same class and interface. Before each test init
// builds a project, copies its folder and opens the original in a new host and window. The menu
// changes the open module while Generated works on the copy, so both start from the same text.
// Each test then undoes once and expects the class's starting text back.
const std::string kShape =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"IShape\"\r\n"
    "Option Explicit\r\n\r\n"
    "Public Property Get Area() As Double\r\nEnd Property\r\n\r\n"
    "Public Sub Draw(ByVal Scale As Double)\r\nEnd Sub\r\n";

// Caption is a Get and Let pair, so this one property asks for two procedures; the chooser test
// looks for the Let.
const std::string kNamed =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"INamed\"\r\n"
    "Option Explicit\r\n\r\n"
    "Public Property Get Caption() As String\r\nEnd Property\r\n\r\n"
    "Public Property Let Caption(ByVal RHS As String)\r\nEnd Property\r\n";

// `implements` is whole lines, each with its own CRLF; the CRLF after it makes the blank line
// before m_Side. The class has an Area of its own but no IShape_ procedures, so there is still
// something to implement.
std::string ClassOf(const std::string& name, const std::string& implements) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
           "\"\r\nOption Explicit\r\n" + implements + "\r\nPrivate m_Side As Double\r\n\r\n"
           "Public Property Get Area() As Double\r\n    Area = m_Side * m_Side\r\nEnd Property\r\n";
}

const std::string kSquare = ClassOf("Square", "Implements IShape\r\n");
// The order of the two Implements lines is the order the chooser is expected to list them in.
const std::string kLabel = ClassOf("Label", "Implements IShape\r\nImplements INamed\r\n");

}  // namespace

class WorkbenchImplementTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(home_, {{"IShape.cls", kShape, "Class=IShape; IShape.cls"},
                                                               {"INamed.cls", kNamed, "Class=INamed; INamed.cls"},
                                                               {"Square.cls", kSquare, "Class=Square; Square.cls"},
                                                               {"Label.cls", kLabel, "Class=Label; Label.cls"}});
        // The same project for the command line to write into.
        copy_ = project_.parent_path().parent_path() / "copy";
        // home_ lasts for the whole run, so the copy an earlier test wrote into is still here.
        // Without the removal the copy below would throw on files that exist, as it is not told to
        // overwrite.
        std::filesystem::remove_all(copy_);
        std::filesystem::copy(project_.parent_path(), copy_, std::filesystem::copy_options::recursive);
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        window_->SetFieldRefactoring(MakeFieldRefactoring(*host_));
        window_->SetInterfaceRefactoring(MakeInterfaceRefactoring(*host_));
        QVERIFY(window_->Open(project_));
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // Alt+A, I: the one interface the class implements is applied at once.
    void oneInterfaceIsAppliedAtOnceAsOneUndoStep() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"Square");
        QVERIFY(code);
        QTest::keyClick(window_.get(), Qt::Key_A, Qt::AltModifier);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_I);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), 5000);

        const std::string written = Generated("Square", "IShape");
        const auto component = host_->Project()->ComponentNamed(u"Square");
        // Without this, a generator that changed nothing would agree with a menu that changed
        // nothing.
        QVERIFY(written != kSquare);
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(written));
        // One Undo has to take back both of IShape's members, Area and Draw.
        code->Undo();
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(kSquare));
    }

    // With two, the window lists both; a click on the second and on OK applies it.
    void theChosenOfSeveralIsApplied() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"Label");
        QVERIFY(code);
        bool listed = false;
        // Queued before the clicks so that it runs from the event loop once the chooser is up,
        // while the code below still waits for it to close. With no chooser there, `listed` stays
        // false and the check after the wait fails.
        QTimer::singleShot(0, this, [&] {
            auto* chooser = qobject_cast<workbench::ImplementInterfaceWindow*>(QApplication::activeModalWidget());
            if (!chooser) return;
            QListWidget* list = chooser->List();
            listed = list->count() == 2 && list->item(0)->text() == QStringLiteral("IShape") &&
                     list->item(1)->text() == QStringLiteral("INamed");
            // An item view takes mouse events on its viewport, and visualItemRect gives the row in
            // the viewport's coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QTest::mouseClick(chooser->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QMenuBar* bar = window_->menuBar();
        QAction* addIns = window_->AddIns()->menuAction();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(addIns).center());
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(window_->ImplementInterfaceAction()).center());
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(), 5000);
        QVERIFY(listed);

        const std::string written = Generated("Label", "INamed");
        const auto component = host_->Project()->ComponentNamed(u"Label");
        // Only INamed has a Caption, so this shows that the second interface was written and not
        // the first.
        QVERIFY(written.find("Private Property Let INamed_Caption") != std::string::npos);
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(written));
        code->Undo();
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(kLabel));
    }

private:
    // What `generate --implement` writes into the copy's component.
    std::string Generated(const std::string& component, const std::string& interfaceName) {
        std::ostringstream out, err;
        const std::string vbp = (copy_ / project_.filename()).string();
        const int status =
            RunGenerate({"--implement", interfaceName, "--project", vbp, "--component", component}, out, err);
        // The failure text is returned in place of the module, so the caller's comparison fails
        // and prints the reason.
        if (status != 0) return "status " + std::to_string(status) + ": " + err.str();
        return ReadFileBytes(copy_ / (component + ".cls"));
    }

    QTemporaryDir home_;
    std::filesystem::path project_;
    std::filesystem::path copy_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchImplementTest)
#include "WorkbenchImplementTest.moc"
