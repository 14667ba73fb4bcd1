// Pretty listing in the workbench: the rules as a table of typed lines and what they become,
// and, offscreen with real key events on the example project and a generated module, a line
// listed as the caret leaves it, in one undo step with its typing, its hidden lines kept.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/PrettyListing.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <filesystem>
#include <map>

using namespace tavrolin;

namespace {

const std::string kGenerated =
    "Attribute VB_Name = \"modTotals\"\r\n"
    "Option Explicit\r\n"
    "Public Total As Long\r\n"
    "Public Sub AddUp(ByVal Amount As Long)\r\n"
    "    Total = Total + Amount ' Total\r\n"
    "End Sub\r\n"
    "Private Sub Reset()\r\n"
    "    Dim total As Integer\r\n"
    "    total = 0: MsgBox \"Total\"\r\n"
    "End Sub\r\n";

QString Line(const workbench::CodeWindow& code, int line) {
    return QString::fromStdU16String(code.Component()->Module()->Lines(line));
}

}  // namespace

class WorkbenchPrettyListingTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(home_.isValid());
        project_ = tavrolin::testing::ExampleProjectIn(home_, {{"modTotals.bas", kGenerated, "Module=modTotals; modTotals.bas"}});
        tavrolin::testing::OpenShown(project_, host_, window_);
    }
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // Typed lines (one logical line, continued with " _") and what listing makes of them, with
    // `Total`, `m_Title` and `Count` declared.
    void listingRules_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("listed");
        const auto row = [](const char* name, QStringList typed, QStringList listed) {
            QTest::newRow(name) << typed << listed;
        };
        row("keywords take VB's spelling", {"dim x as long"}, {"Dim x As Long"});
        row("mixed case and compound keywords", {"PRIVATE SUB f(byval a as string, optional paramarray b())"},
            {"Private Sub f(ByVal a As String, Optional ParamArray b())"});
        row("names take their declaration's", {"total = 1 + TOTAL"}, {"Total = 1 + Total"});
        row("names not declared stay", {"totals = subtotal"}, {"totals = subtotal"});
        row("members: a declared name, never a keyword", {"x.count = me.m_title.end"}, {"x.Count = Me.m_Title.end"});
        row("strings stay", {"msgbox \"dim total as long\", vbokonly"}, {"msgbox \"dim total as long\", vbokonly"});
        row("doubled quotes inside strings", {"s = \"a \"\"if\"\" b\" & total"}, {"s = \"a \"\"if\"\" b\" & Total"});
        row("comments stay", {"total = 0 ' reset total if needed"}, {"Total = 0 ' reset total if needed"});
        row("rem starts a comment", {"rem dim total"}, {"Rem dim total"});
        row("rem as a later statement", {"x = 1: rem total"}, {"x = 1: Rem total"});
        row("rem as a name is no comment", {"x.rem = total"}, {"x.rem = Total"});
        row("a comment goes on past the line's end", {"end if ' total _", "  total"}, {"End If ' total _", "  total"});
        row("continued code lines", {"if total > 0 _", "  and total < 9 then"}, {"If Total > 0 _", "  And Total < 9 Then"});
        row("numbers, type characters, labels, directives", {"#if win32 then: total& = 1e3 + &hff: goto again"},
            {"#If win32 Then: Total& = 1e3 + &hff: GoTo again"});
        row("words that only contain a keyword", {"endif = isnothing + forward"}, {"endif = isnothing + forward"});
        row("non-ASCII letters stay", {"caf\u00e9 = total"}, {"caf\u00e9 = Total"});
    }
    void listingRules() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, listed);
        const std::map<std::u16string, std::u16string> declared{
            {u"total", u"Total"}, {u"m_title", u"m_Title"}, {u"count", u"Count"}};
        std::vector<std::u16string> lines;
        for (const QString& line : typed) lines.push_back(line.toStdU16String());
        const auto spelled = workbench::PrettyListed(lines, [&](std::u16string_view name) -> std::optional<std::u16string> {
            std::u16string key(name);
            for (char16_t& c : key) c = c < 0x80 ? static_cast<char16_t>(std::tolower(c)) : c;
            const auto found = declared.find(key);
            return found == declared.end() ? std::nullopt : std::optional(found->second);
        });
        QStringList result;
        for (const std::u16string& line : spelled) result << QString::fromStdU16String(line);
        QCOMPARE(result, listed);
    }

    // A heading with hidden attribute lines after it, retyped in lower case but for the name it
    // declares (whose spelling is the one typed), is listed as the caret leaves it, the file's
    // bytes as they were; a new line's typing and its listing undo in one step.
    void aLineIsListedWhenTheCaretLeavesIt() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CBook");
        QVERIFY(code);
        const std::string original = ReadFileBytes(code->Component()->Path());
        workbench::CodeEditor* editor = code->Editor();
        code->GoToLine(9);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("public property get Title() as string"));
        QCoreApplication::processEvents();
        QCOMPARE(Line(*code, 9), QStringLiteral("public property get Title() as string"));  // not left yet
        QTest::keyClick(editor, Qt::Key_Down);
        QTRY_COMPARE(Line(*code, 9), QStringLiteral("Public Property Get Title() As String"));
        QCOMPARE(code->Component()->Module()->Serialize(), original);

        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("title = m_title & \"m_title\" ' m_title"));
        QTest::keyClick(editor, Qt::Key_Up);
        QTRY_COMPARE(Line(*code, 11), QStringLiteral("Title = m_Title & \"m_title\" ' m_title"));
        QCOMPARE(editor->document()->findBlockByNumber(10).text(), Line(*code, 11));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Line(*code, 11), QStringLiteral("End Property"));
        QCOMPARE(code->Component()->Module()->Serialize(), original);
        QCoreApplication::processEvents();
        QCOMPARE(code->Component()->Module()->Serialize(), original);  // undo lists nothing
    }

    // A declaration respelled: the module's uses of it follow, in the typing's undo step; a local
    // of the same name, strings and comments keep theirs, and a local's respelling reaches only
    // its procedure.
    void usesFollowARespelledDeclaration() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"modTotals");
        QVERIFY(code);
        const std::string original = ReadFileBytes(code->Component()->Path());
        workbench::CodeEditor* editor = code->Editor();
        code->GoToLine(2);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("public TOTAL as long"));
        QTest::keyClick(editor, Qt::Key_Down);
        QTRY_COMPARE(Line(*code, 2), QStringLiteral("Public TOTAL As Long"));
        QCOMPARE(Line(*code, 4), QStringLiteral("    TOTAL = TOTAL + Amount ' Total"));
        QCOMPARE(Line(*code, 7), QStringLiteral("    Dim total As Integer"));
        QCOMPARE(Line(*code, 8), QStringLiteral("    total = 0: MsgBox \"Total\""));
        QCOMPARE(editor->document()->findBlockByNumber(3).text(), Line(*code, 4));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(code->Component()->Module()->Serialize(), original);

        // A local's uses in its own procedure only.
        code->GoToLine(7);
        QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(editor, QStringLiteral("    dim TOTAL as integer"));
        QTest::keyClick(editor, Qt::Key_Up);
        QTRY_COMPARE(Line(*code, 8), QStringLiteral("    TOTAL = 0: MsgBox \"Total\""));
        QCOMPARE(Line(*code, 4), QStringLiteral("    Total = Total + Amount ' Total"));
        QCOMPARE(Line(*code, 2), QStringLiteral("Public Total As Long"));
    }

    // A name declared in another module takes its spelling; the setting off, lines stay as typed.
    void namesOfOtherModulesAndTheSwitch() {
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"modMain");
        QVERIFY(code);
        workbench::CodeEditor* editor = code->Editor();
        code->GoToLine(10);  // in Main
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("total = 1: addup total"));
        QTest::keyClick(editor, Qt::Key_Up);
        QTRY_COMPARE(Line(*code, 11), QStringLiteral("Total = 1: AddUp Total"));

        code->SetPrettyListing(false);
        QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("dim x as long"));
        QTest::keyClick(editor, Qt::Key_Up);
        QCoreApplication::processEvents();
        QCOMPARE(Line(*code, 12), QStringLiteral("dim x as long"));
    }

private:
    QTemporaryDir home_;
    std::filesystem::path project_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
};

QTEST_MAIN(WorkbenchPrettyListingTest)
#include "WorkbenchPrettyListingTest.moc"
