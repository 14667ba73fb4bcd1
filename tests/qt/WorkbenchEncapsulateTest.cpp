// Add-Ins > Encapsulate Fields in the workbench, offscreen: the window's rows and defaults, the
// names checked as they are typed, OK as one undo step writing what `generate --encapsulate` writes.

#include "app/Commands.h"
#include "app/WorkbenchRefactoring.h"
#include "platform/os/Files.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/EncapsulateFieldsWindow.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <sstream>

using namespace tavrolin;

namespace {

// Both fields are private and the class has no properties yet, so the two wrap cleanly. m_Loans is
// the object field and Lend the existing member that the test collides with. The lines end in \r\n
// because the text is later compared in full with what the module serializes.
const std::string kBook =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"CBook\"\r\n"
    "Option Explicit\r\n"
    "Private m_Title As String\r\n"
    "Private m_Loans As Collection\r\n"
    "\r\n"
    "Public Sub Lend()\r\n"
    "    m_Loans.Add m_Title\r\n"
    "End Sub\r\n";

// A class with half a property: a later field named for it is refused by Insert's own rules.
const std::string kHalfProperty =
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"CBook\"\r\n"
    "Option Explicit\r\n"
    "Private m_Title As String\r\n"
    "Private m_Pages As Long\r\n"
    "\r\n"
    "Public Property Let Caption(ByVal RHS As String)\r\n"
    "End Property\r\n";

}  // namespace

// Each test fills host_ and window_ anew, while home_ is one directory that lives as long as the
// test object.
class WorkbenchEncapsulateTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test, also when a failed check has returned early, so the next
    // test starts without the last one's window.
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    void okWrapsTheCheckedFieldsAsOneUndoStep() {
        QVERIFY(home_.isValid());
        const std::filesystem::path project =
            tavrolin::testing::ExampleProjectIn(home_, {{"CBook.cls", kBook, "Class=CBook; CBook.cls"}});
        host_ = std::make_unique<vbhost::Host>();
        window_ = std::make_unique<workbench::WorkbenchWindow>(*host_);
        // The window gets its refactoring from outside; here that happens before Open, in the
        // other test once the project is open.
        window_->SetFieldRefactoring(MakeFieldRefactoring(*host_));
        QVERIFY(window_->Open(project));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QVERIFY(window_->EncapsulateFieldsAction());
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CBook");
        QVERIFY(code);

        bool shown = false;
        // The hook must be set before the action is triggered, since it plays the user while the
        // window is up. A failed check in it leaves only the lambda and skips the clicks after it;
        // `shown` proves that it ran at all.
        window_->BeforeEncapsulateFieldsShown = [&](workbench::EncapsulateFieldsWindow& fields) {
            shown = true;
            QTableWidget* table = fields.Table();
            QCOMPARE(table->rowCount(), 2);
            // Column 1 holds the proposed property name, the field's name without its m_ prefix:
            // m_Title gives Title. Column 2 is the read-only tick.
            QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Title"));
            QCOMPARE(table->item(0, 2)->checkState(), Qt::Unchecked);
            QCOMPARE(table->item(1, 1)->text(), QStringLiteral("Loans"));
            QCOMPARE(table->item(1, 2)->checkState(), Qt::Checked);  // an object: read-only
            QPushButton* ok = fields.Buttons()->button(QDialogButtonBox::Ok);
            QVERIFY(ok->isEnabled());
            // A name the module has (its Sub) is refused as it is typed, and OK with it.
            table->item(0, 1)->setText(QStringLiteral("Lend"));
            // Nothing waits between setText and this check, so the names have to be checked within
            // the edit itself.
            QVERIFY(fields.ProblemsLabel()->text().contains(QStringLiteral("already has a member named Lend")));
            QVERIFY(!ok->isEnabled());
            // The default name goes back in, as the command line run below is given no names and
            // must yield the same text.
            table->item(0, 1)->setText(QStringLiteral("Title"));
            QVERIFY(ok->isEnabled());
            // The counterpart of --wrap-in-type below; the two must be changed together.
            fields.KeepInType()->setChecked(true);
            QVERIFY(ok->isEnabled());
            ok->click();
        };
        window_->EncapsulateFieldsAction()->trigger();
        QVERIFY(shown);

        // What the command line writes into the same file.
        const std::filesystem::path copy = project.parent_path() / "Copy.cls";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // RunGenerate reads it. Binary mode keeps each \r\n as it is.
        std::ofstream(copy, std::ios::binary) << kBook;
        std::ostringstream out, err;
        QCOMPARE(RunGenerate({"--encapsulate", "--wrap-in-type", "--insert", copy.string()}, out, err), 0);
        const auto component = host_->Project()->ComponentNamed(u"CBook");
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(ReadFileBytes(copy)));

        // A single Undo has to bring back the whole text; an edit split into two steps would fail
        // the next comparison.
        code->Undo();
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(kBook));
    }

    // Every field is asked Insert's refusal rules before the first change: a later field refused
    // keeps OK from being offered, and Apply changes nothing, naming the field and why.
    void aLaterFieldRefusedByInsertChangesNothing() {
        QVERIFY(home_.isValid());
        const std::filesystem::path project =
            tavrolin::testing::ExampleProjectIn(home_, {{"CBook.cls", kHalfProperty, "Class=CBook; CBook.cls"}});
        tavrolin::testing::OpenShown(project, host_, window_);
        QVERIFY(window_);
        // Kept in a local so that the test can also call Apply directly, past the disabled OK
        // button.
        const auto refactoring = MakeFieldRefactoring(*host_);
        window_->SetFieldRefactoring(refactoring);
        QVERIFY(tavrolin::testing::OpenFocused(*window_, *host_, u"CBook"));
        const QString said = QStringLiteral("m_Pages cannot be wrapped: CBook already has Property Let Caption");

        std::vector<workbench::FieldRow> rows;
        window_->BeforeEncapsulateFieldsShown = [&](workbench::EncapsulateFieldsWindow& fields) {
            QTableWidget* table = fields.Table();
            QCOMPARE(table->rowCount(), 2);
            QCOMPARE(table->item(1, 0)->text(), QStringLiteral("m_Pages"));
            table->item(1, 1)->setText(QStringLiteral("Caption"));
            QVERIFY2(fields.ProblemsLabel()->text().contains(said), qPrintable(fields.ProblemsLabel()->text()));
            QVERIFY(!fields.Buttons()->button(QDialogButtonBox::Ok)->isEnabled());
            // Copied out while the window is open, with the refused name Caption still in row 1.
            rows = fields.Rows();
            fields.Buttons()->button(QDialogButtonBox::Cancel)->click();
        };
        window_->EncapsulateFieldsAction()->trigger();
        // Also shows that the hook ran: otherwise rows would be empty.
        QCOMPARE(rows.size(), std::size_t{2});

        const auto component = host_->Project()->ComponentNamed(u"CBook");
        // m_Title comes first and has no problem of its own, so only m_Pages is reported. Had
        // Apply changed fields as it checked them, Title would already be in the module and the
        // last comparison would fail.
        const std::vector<std::u16string> problems = refactoring->Apply(component, rows, std::nullopt);
        QCOMPARE(problems.size(), std::size_t{1});
        QVERIFY(QString::fromStdU16String(problems[0]).contains(said));
        QCOMPARE(QString::fromStdString(component->Module()->Serialize()), QString::fromStdString(kHalfProperty));
    }

private:
    // Members are destroyed in reverse order: the window before the host it was built on, and the
    // directory last.
    QTemporaryDir home_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchEncapsulateTest)
#include "WorkbenchEncapsulateTest.moc"
