// Shift+F2 and Ctrl+Shift+F2 in the workbench, offscreen, with real key events, on the example
// project and on a generated one; and what the declaration reader finds, as a table of lines.

#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/Declarations.h"
#include "platform/workbench/WorkbenchWindow.h"
#include "testing/WorkbenchProject.h"
#include "testing/ModuleText.h"

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <filesystem>
#include <fstream>

using namespace tavrolin;
using workbench::Declaration;
using workbench::DeclarationKind;

Q_DECLARE_METATYPE(std::vector<Declaration>)

namespace {

// A second class with a Count of its own, so that `Count` has two public definitions.
const std::string kShelf =
    tavrolin::testing::ClassHeader("CShelf") +
        "Option Explicit\r\n"                                // 1
    "Private Const MAX_BOOKS As Long = 10\r\n"           // 2
    "Public Function Count() As Long\r\n"                // 3
    "    Count = MAX_BOOKS\r\n"                          // 4
    "End Function\r\n"                                   // 5
    "Public Sub Fill()\r\n"                              // 6
    "    Dim Total As Long: Total = Count + Elapsed(0)\r\n"  // 7
    "    Debug.Print Total, Loans.Count\r\n"             // 8
    "End Sub\r\n";                                       // 9

Declaration Module(std::string name, DeclarationKind kind, int line, int column, bool visible) {
    return {std::move(name), kind, line, column, visible};
}

Declaration Local(std::string name, DeclarationKind kind, int line, int column, int first, int last) {
    return {std::move(name), kind, line, column, false, first, last};
}

// The caret's line and column (from 1 and 0) and the component its window shows.
struct Caret {
    QString component;
    int line;
    int column;
    bool operator==(const Caret&) const = default;
};

char* toString(const Caret& caret) {
    return qstrdup(QStringLiteral("%1:%2:%3").arg(caret.component).arg(caret.line).arg(caret.column).toUtf8());
}

}  // namespace

class WorkbenchDefinitionTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { tavrolin::testing::CloseDiscarding(window_, host_); }

    // What is declared where, and who else may name it.
    void declarationsOfLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::vector<Declaration>>("expected");
        const auto P = DeclarationKind::Procedure;
        const auto Pr = DeclarationKind::Property;
        const auto V = DeclarationKind::Variable;
        const auto C = DeclarationKind::Constant;
        QTest::newRow("module variables: visibility, lists, arrays, type characters, WithEvents")
            << QStringList{"Dim a As Long, b(1 To 3, 2) As String", "Public c$, d As New Collection",
                           "Private WithEvents e As Form", "global f"}
            << std::vector<Declaration>{Module("a", V, 1, 4, false), Module("b", V, 1, 15, false),
                                        Module("c", V, 2, 7, true), Module("d", V, 2, 11, true),
                                        Module("e", V, 3, 19, false), Module("f", V, 4, 7, true)};
        QTest::newRow("constants, types, enums and their members")
            << QStringList{"Const A = 1, B As String = \"x, y\"", "Public Const C = (1 + 2)",
                           "Private Type TPoint", "    X As Long", "End Type", "Public Enum Colour", "    Red = 1",
                           "    Green", "End Enum", "Enum Hidden: One: End Enum"}
            << std::vector<Declaration>{Module("A", C, 1, 6, false),       Module("B", C, 1, 13, false),
                                        Module("C", C, 2, 13, true),       Module("TPoint", DeclarationKind::Type, 3, 13, false),
                                        Module("Colour", DeclarationKind::Enum, 6, 12, true), Module("Red", C, 7, 4, true),
                                        Module("Green", C, 8, 4, true),    Module("Hidden", DeclarationKind::Enum, 10, 5, true),
                                        Module("One", C, 10, 13, true)};
        QTest::newRow("procedures, parameters and locals, scoped to their procedure")
            << QStringList{"Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long",
                           "Public Function Sum(ByVal a As Long, Optional b As Variant = Array(1, 2), _",
                           "                    ParamArray rest()) As Long", "    Static n As Long",
                           "    Const K = 2: Dim s As String", "End Function",
                           "Friend Property Let Name(ByRef v$)", "End Property", "Sub Main()"}
            << std::vector<Declaration>{Module("GetTickCount", P, 1, 33, false), Module("Sum", P, 2, 16, true),
                                        Local("a", V, 2, 26, 2, 6),  Local("b", V, 2, 46, 2, 6),
                                        Local("rest", V, 3, 31, 2, 6), Local("n", V, 4, 11, 2, 6),
                                        Local("K", C, 5, 10, 2, 6),  Local("s", V, 5, 21, 2, 6),
                                        Module("Name", Pr, 7, 20, true), Local("v", V, 7, 31, 7, 8),
                                        Module("Main", P, 9, 4, true)};
        QTest::newRow("strings, comments (continued too), Rem, directives, labels and statements declare nothing")
            << QStringList{"x = \"Dim a As Long\" ' Dim b", "Rem Dim c", "#Const Debugging = 1", "Again: Dim d",
                           "' a comment goes on _", "Sub Hidden()", "ReDim e(3): Set f = Nothing", "End Sub",
                           "Public Event Renamed(ByVal OldName As String)", "Implements IThing"}
            << std::vector<Declaration>{Module("d", V, 4, 11, false)};
    }
    void declarationsOfLines() {
        QFETCH(QStringList, lines);
        QFETCH(std::vector<Declaration>, expected);
        std::vector<std::string> bytes;
        for (const QString& line : lines) bytes.push_back(line.toStdString());
        const std::vector<std::string_view> views(bytes.begin(), bytes.end());
        const std::vector<Declaration> found = workbench::ScanDeclarations(views);
        QString shown;
        for (const Declaration& d : found)
            shown += QStringLiteral("%1 %2 %3:%4 %5 %6-%7; ").arg(QString::fromStdString(d.name)).arg(int(d.kind))
                         .arg(d.line).arg(d.column).arg(d.visible).arg(d.scopeFirst).arg(d.scopeLast);
        QVERIFY2(found == expected, qPrintable(shown));
    }

    // On the example project: a local goes to its Dim, a name of another module to it, a name
    // two modules declare asks which, `Module.Name` to that module's; Ctrl+Shift+F2 comes back
    // along each position, and a word that names nothing says so.
    void shiftF2GoesToTheDefinitionAndBack() {
        Open({{"CShelf.cls", kShelf, "Class=CShelf; CShelf.cls"}});
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"CShelf");
        QVERIFY(code);
        const auto definition = [&] { QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ShiftModifier); };
        const auto back = [&] {
            QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        };

        code->SelectText(8, 16, 0);  // Debug.Print To|tal
        definition();
        QCOMPARE(Here(), (Caret{"CShelf", 7, 8}));
        code->SelectText(7, 39, 0);  // |Elapsed
        definition();
        QCOMPARE(Here(), (Caret{"modMain", 14, 16}));
        QTest::keyClick(Current()->Editor(), Qt::Key_Down);  // Elapsed = GetTickCount() ...
        QTest::keyClick(Current()->Editor(), Qt::Key_End);
        QTest::keyClick(Current()->Editor(), Qt::Key_Left);  // ... - Sinc|e
        definition();
        QCOMPARE(Here(), (Caret{"modMain", 14, 30}));  // the parameter
        back();
        QCOMPARE(Here(), (Caret{"modMain", 15, 35}));
        back();
        QCOMPARE(Here(), (Caret{"CShelf", 7, 39}));
        back();
        QCOMPARE(Here(), (Caret{"CShelf", 8, 16}));

        // Loans.Count: Loans is no module, so either class's Count may be meant: the list.
        Current()->SelectText(8, 29, 0);
        PickInList(0);
        definition();
        Reactivate();
        QCOMPARE(listed_, 2);
        QCOMPARE(Here(), (Caret{"CLoans", 18, 16}));
        back();
        QCOMPARE(Here(), (Caret{"CShelf", 8, 29}));
        PickInList(1);
        definition();
        Reactivate();
        QCOMPARE(Here(), (Caret{"CShelf", 3, 16}));
        back();
        // Unqualified, its own module's Count comes first and alone.
        Current()->SelectText(7, 31, 0);
        definition();
        QCOMPARE(Here(), (Caret{"CShelf", 3, 16}));
        // Me. and a module's name narrow the search to that module.
        Current()->ReplaceLines({{8, QStringLiteral("    Debug.Print Me.Count, CLoans.Count, MAX_BOOKS, Nothing")}});
        Current()->SelectText(8, 19, 0);
        definition();
        QCOMPARE(Here(), (Caret{"CShelf", 3, 16}));
        Current()->SelectText(8, 33, 0);
        definition();
        QCOMPARE(Here(), (Caret{"CLoans", 18, 16}));
        back();
        Current()->SelectText(8, 41, 0);
        definition();
        QCOMPARE(Here(), (Caret{"CShelf", 2, 14}));
        // Nothing found: the caret stays and the status bar says why.
        Current()->SelectText(8, 55, 0);
        definition();
        QCOMPARE(Here(), (Caret{"CShelf", 8, 55}));
        QCOMPARE(window_->statusBar()->currentMessage(), QStringLiteral("Identifier under cursor is not recognized"));
        // The list closed without a choice leaves the caret where it was and no position behind.
        Current()->SelectText(7, 31, 0);
        Current()->ReplaceLines({{7, QStringLiteral("    Dim Total As Long: Total = CMember.Name + Loans.Count")}});
        Current()->SelectText(7, 55, 0);
        PickInList(-1);
        definition();
        Reactivate();
        QCOMPARE(Here(), (Caret{"CShelf", 7, 55}));
    }

    // On a generated project of 40 modules: the index follows edits (a declaration typed now is
    // found, one deleted is not), and a module reloaded from disk is read again.
    void theIndexFollowsEdits() {
        std::vector<tavrolin::testing::AddedModule> modules;
        for (int i = 0; i < 40; ++i) {
            const std::string name = "modGen" + std::to_string(i);
            modules.push_back({name + ".bas",
                               "Attribute VB_Name = \"" + name + "\"\r\nOption Explicit\r\nPublic Function Value" +
                                   std::to_string(i) + "() As Long\r\nEnd Function\r\n",
                               "Module=" + name + "; " + name + ".bas"});
        }
        const std::filesystem::path project = Open(modules);
        workbench::CodeWindow* code = tavrolin::testing::OpenFocused(*window_, *host_, u"modGen0");
        QVERIFY(code);
        code->SelectText(3, 12, 0);  // after End Function
        QTest::keyClick(code->Editor(), Qt::Key_Return);
        QTest::keyClicks(code->Editor(), QStringLiteral("Sub Use(): x = Value39 + Fresh: End Sub"));
        code->SelectText(4, 20, 0);
        QTest::keyClick(code->Editor(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(Here(), (Caret{"modGen39", 2, 16}));
        // Typed into modGen39 now, found at once.
        QTest::keyClick(Current()->Editor(), Qt::Key_Home);
        QTest::keyClicks(Current()->Editor(), QStringLiteral("Public Fresh As Long"));
        QTest::keyClick(Current()->Editor(), Qt::Key_Return);
        QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Here(), (Caret{"modGen0", 4, 20}));
        Current()->SelectText(4, 27, 0);  // Fresh
        QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(Here(), (Caret{"modGen39", 2, 7}));
        // Its line cut, it is gone.
        QTest::keyClick(Current()->Editor(), Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Here().component, QStringLiteral("modGen0"));
        Current()->SelectText(4, 27, 0);
        QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(Here(), (Caret{"modGen0", 4, 27}));
        // Written by another program and loaded again: its new declaration is found.
        std::ofstream(project.parent_path() / "modGen7.bas", std::ios::binary)
            << "Attribute VB_Name = \"modGen7\"\r\nOption Explicit\r\n\r\nPublic Fresh As Long\r\n";
        host_->Project()->ComponentNamed(u"modGen7")->Reload();
        QTest::keyClick(Current()->Editor(), Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(Here(), (Caret{"modGen7", 3, 7}));
    }

private:
    std::filesystem::path Open(const std::vector<tavrolin::testing::AddedModule>& added) {
        [&] { QVERIFY(home_.isValid()); }();
        const std::filesystem::path project = tavrolin::testing::ExampleProjectIn(home_, added);
        tavrolin::testing::OpenShown(project, host_, window_);
        return project;
    }

    // The window active again once the list closed, as a window manager makes it.
    void Reactivate() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    workbench::CodeWindow* Current() const { return window_->ActiveCodeWindow(); }

    Caret Here() const {
        const QTextCursor caret = Current()->Editor()->textCursor();
        return {QString::fromStdU16String(Current()->Component()->Name()), caret.blockNumber() + 1,
                caret.positionInBlock()};
    }

    // Once the list of definitions is up (its length kept in listed_), picks row `row` with the keys, or
    // closes it with Escape for -1.
    void PickInList(int row, int tries = 500) {
        QTimer::singleShot(10, this, [=, this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("DefinitionList")) {
                if (tries > 0) PickInList(row, tries - 1);
                return;
            }
            auto* list = dialog->findChild<QListWidget*>();
            listed_ = list->count();
            if (row < 0) {
                QTest::keyClick(list, Qt::Key_Escape);
                return;
            }
            for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        });
    }

    QTemporaryDir home_;
    std::unique_ptr<vbhost::Host> host_;
    std::unique_ptr<workbench::WorkbenchWindow> window_;
    int listed_ = 0;
};

QTEST_MAIN(WorkbenchDefinitionTest)
#include "WorkbenchDefinitionTest.moc"
