// The workbench, offscreen: a generated project the size of a large real one (600 modules,
// about 30 MB) opened to a shown window, beside reading the same files; a 100,000-line module
// opened in a code window; one typed character (key event, editor, code module) in modules of
// 10,000 and 100,000 lines, and the procedure list brought up to date once typing pauses.
// Replace All of a word over a 640-module project (each module holds it three times): with no
// code window open (none opens: each module's undo step is kept with the module) and with them
// all open already. A key press to its repaint in a 20,000-line module beside a bare
// QPlainTextEdit. Shift+F2 to a definition in another module of that project after an edit.
// Whole processes side by side: `WorkbenchBench open VBP` (started as `tavrolin ide VBP` starts,
// painted once, quit) against a plain copy of the same bytes; and on the 640-module project
// against `WorkbenchBench empty-window`, a program that only shows an empty QMainWindow, and
// `WorkbenchBench bare-widgets VBP`, Qt's own widgets showing the same picture, taken in turns in
// one run, each to its first paint (the ratios are the benchmark's counters).

#include "app/WorkbenchStart.h"
#include "platform/os/Files.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/CodeEditor.h"
#include "platform/workbench/CodeWindow.h"
#include "platform/workbench/DefinitionJump.h"
#include "platform/workbench/FindDialog.h"
#include "platform/workbench/FindReplace.h"
#include "platform/workbench/WorkbenchWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QFontDatabase>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("tavrolin-workbench-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// A class module of about `lines` shown lines: declarations, then Get/Let pairs with attributes.
std::string ClassModule(const std::string& name, std::int64_t lines) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
                       "\"\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n\r\n";
    const std::int64_t properties = std::max<std::int64_t>(1, lines / 10);
    for (std::int64_t i = 0; i < properties; ++i) text += "Private m_Value" + std::to_string(i) + " As Long\r\n";
    for (std::int64_t i = 0; i < properties; ++i) {
        const std::string n = std::to_string(i);
        text += "\r\n' The Value" + n + " property, as the customer record keeps it\r\nPublic Property Get Value" + n +
                "() As Long\r\nAttribute Value" + n + ".VB_Description = \"Value " + n + "\"\r\n\tValue" + n +
                " = m_Value" + n + "\r\nEnd Property\r\n\r\nPublic Property Let Value" + n +
                "(ByVal newValue As Long)\r\n\tm_Value" + n + " = newValue\r\nEnd Property\r\n";
    }
    return text;
}

// 600 modules of about 50 KB each (30 MB): 500 classes, 100 standard modules.
fs::path LargeProject() {
    static const fs::path vbp = [] {
        const fs::path folder = Folder() / "Large";
        fs::create_directories(folder);
        std::string project = "Type=Exe\r\n";
        for (int i = 0; i < 600; ++i) {
            const bool isClass = i < 500;
            const std::string name = (isClass ? "CItem" : "modUtil") + std::to_string(i);
            const std::string file = name + (isClass ? ".cls" : ".bas");
            std::string text = ClassModule(name, 1750);
            if (!isClass) text = "Attribute VB_Name = \"" + name + "\"\r\n" + text.substr(text.find("Option Explicit"));
            tavrolin::ReplaceFileAtomically(folder / file, text);
            project += (isClass ? "Class=" : "Module=") + name + "; " + file + "\r\n";
        }
        project += "Name=\"Large\"\r\n";
        tavrolin::ReplaceFileAtomically(folder / "Large.vbp", project);
        return folder / "Large.vbp";
    }();
    return vbp;
}

fs::path BigModule(std::int64_t lines) {
    const fs::path path = Folder() / ("Big" + std::to_string(lines) + ".cls");
    if (!fs::exists(path)) tavrolin::ReplaceFileAtomically(path, ClassModule("Big", lines));
    return path;
}

std::uintmax_t ProjectBytes() {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(LargeProject().parent_path())) bytes += entry.file_size();
    return bytes;
}

void ReadProjectFiles(benchmark::State& state) {
    const fs::path folder = LargeProject().parent_path();
    for (auto _ : state)
        for (const auto& entry : fs::directory_iterator(folder)) benchmark::DoNotOptimize(tavrolin::ReadFileBytes(entry.path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ProjectBytes()));
}

// Open, explorer filled, window shown and painted once.
void OpenProjectToShownWorkbench(benchmark::State& state) {
    const fs::path vbp = LargeProject();
    for (auto _ : state) {
        auto host = std::make_unique<tavrolin::vbhost::Host>();
        auto window = std::make_unique<tavrolin::workbench::WorkbenchWindow>(*host);
        window->StartUp();
        if (!window->Open(vbp)) state.SkipWithError("cannot open");
        window->show();
        window->CompleteStartup();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        host.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * ProjectBytes()));
}

struct OpenModule {
    std::unique_ptr<tavrolin::vbhost::Host> host = std::make_unique<tavrolin::vbhost::Host>();
    std::unique_ptr<tavrolin::workbench::WorkbenchWindow> window;
    explicit OpenModule(std::int64_t lines) {
        window = std::make_unique<tavrolin::workbench::WorkbenchWindow>(*host);
        window->Open(BigModule(lines));
        window->show();
        QApplication::processEvents();
    }
};

void OpenModuleInCodeWindow(benchmark::State& state) {
    OpenModule open(state.range(0));
    for (auto _ : state) {
        tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->SelectedComponent());
        code->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        QTabWidget* tabs = open.window->Tabs();
        tabs->removeTab(tabs->indexOf(code));
        delete code;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void Key(QWidget* target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

int EndPropertyLineNear(tavrolin::workbench::CodeWindow& code, int line) {
    auto& module = *code.Component()->Module();
    while (module.Lines(line) != u"End Property") ++line;
    return line;
}

int WidestLine(tavrolin::workbench::CodeWindow& code) {
    auto& module = *code.Component()->Module();
    int widest = 1;
    for (int line = 1; line <= module.CountOfLines(); ++line)
        if (module.Lines(line).size() > module.Lines(widest).size()) widest = line;
    return widest;
}

// One character typed in the middle of the module, then taken back with Backspace; the time is
// per key. The debounced procedure list does not run here (see RefreshAfterTyping).
// Types "x" and deletes it again, one key per iteration, at the caret of `code`.
void TypeAndDelete(benchmark::State& state, tavrolin::workbench::CodeWindow* code) {
    QApplication::processEvents();
    bool type = true;
    for (auto _ : state) {
        if (type) Key(code->Editor(), Qt::Key_X, QStringLiteral("x"));
        else Key(code->Editor(), Qt::Key_Backspace, QString());
        type = !type;
    }
}

void TypeOneCharacter(benchmark::State& state) {
    OpenModule open(state.range(0));
    tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->SelectedComponent());
    // An "End Property" line, short and like most (the widest line: TypeInTheWidestLine).
    code->GoToLine(EndPropertyLineNear(*code, static_cast<int>(state.range(0) / 2)));
    code->Editor()->moveCursor(QTextCursor::EndOfLine);
    TypeAndDelete(state, code);
    state.SetLabel(code->Component()->HasUnsavedChanges() ? "module changed" : "module unchanged");
}

// The same at the end of the module's widest line, which each Backspace shortens again (a plain
// text layout would look at every line then for the new widest).
void TypeInTheWidestLine(benchmark::State& state) {
    OpenModule open(state.range(0));
    tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->SelectedComponent());
    code->GoToLine(WidestLine(*code));
    code->Editor()->moveCursor(QTextCursor::EndOfLine);
    TypeAndDelete(state, code);
}

// What follows a pause in typing: the procedure list and its caret follow (one scan of the module).
void RefreshAfterTyping(benchmark::State& state) {
    OpenModule open(state.range(0));
    tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->SelectedComponent());
    code->GoToLine(static_cast<int>(state.range(0) / 2));
    for (auto _ : state) {
        state.PauseTiming();
        Key(code->Editor(), Qt::Key_X, QStringLiteral("x"));
        state.ResumeTiming();
        code->RefreshNow();
    }
}

// 640 modules of about 500 lines: 540 classes, 100 standard modules.
fs::path ReplaceProject() {
    static const fs::path vbp = [] {
        const fs::path folder = Folder() / "Replace";
        fs::create_directories(folder);
        std::string project = "Type=Exe\r\n";
        for (int i = 0; i < 640; ++i) {
            const bool isClass = i < 540;
            const std::string name = (isClass ? "CPart" : "modPart") + std::to_string(i);
            const std::string file = name + (isClass ? ".cls" : ".bas");
            std::string text = ClassModule(name, 500);
            if (!isClass) text = "Attribute VB_Name = \"" + name + "\"\r\n" + text.substr(text.find("Option Explicit"));
            tavrolin::ReplaceFileAtomically(folder / file, text);
            project += (isClass ? "Class=" : "Module=") + name + "; " + file + "\r\n";
        }
        project += "Name=\"Replace\"\r\n";
        tavrolin::ReplaceFileAtomically(folder / "Replace.vbp", project);
        return folder / "Replace.vbp";
    }();
    return vbp;
}

struct OpenReplaceProject {
    std::unique_ptr<tavrolin::vbhost::Host> host = std::make_unique<tavrolin::vbhost::Host>();
    std::unique_ptr<tavrolin::workbench::WorkbenchWindow> window;
    OpenReplaceProject() {
        window = std::make_unique<tavrolin::workbench::WorkbenchWindow>(*host);
        window->Open(ReplaceProject());
        window->show();
        QApplication::processEvents();
        tavrolin::workbench::FindDialog& dialog = *window->Finder()->Dialog();
        dialog.findChild<QCheckBox*>(QStringLiteral("WholeWord"))->setChecked(true);
        dialog.findChild<QRadioButton*>(QStringLiteral("ScopeProject"))->setChecked(true);
    }
    // Replaces `from` by `to` over the project; the replacements made.
    int ReplaceAll(const QString& from, const QString& to) {
        tavrolin::workbench::FindDialog& dialog = *window->Finder()->Dialog();
        dialog.FindWhat()->setText(from);
        dialog.ReplaceWith()->setText(to);
        const int count = window->Finder()->ReplaceAll();
        QApplication::processEvents();
        return count;
    }
};

void ReplaceAllOverProject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto open = std::make_unique<OpenReplaceProject>();
        state.ResumeTiming();
        if (open->ReplaceAll(QStringLiteral("m_Value7"), QStringLiteral("m_Seventh")) != 640 * 3)
            state.SkipWithError("not every match replaced");
        state.PauseTiming();
        open.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void ReplaceAllOverProjectWindowsOpen(benchmark::State& state) {
    OpenReplaceProject open;
    for (const auto& component : open.host->Project()->Components()) open.window->OpenCodeWindow(component);
    bool back = false;
    for (auto _ : state) {
        if (open.ReplaceAll(back ? QStringLiteral("m_Seventh") : QStringLiteral("m_Value7"),
                            back ? QStringLiteral("m_Value7") : QStringLiteral("m_Seventh")) != 640 * 3)
            state.SkipWithError("not every match replaced");
        back = !back;
    }
}

// Shift+F2 on a 640-module project, from a name in CPart0 to its one public declaration in
// modPart639, after a key typed in CPart0 (so its declarations are read again) and with the way
// back (Ctrl+Shift+F2) untimed; the first look-up, which reads every module, is the counter
// `first_ms`.
void DefinitionAfterAnEdit(benchmark::State& state) {
    OpenReplaceProject open;
    open.host->Project()->ComponentNamed(u"modPart639")->Module()->InsertLines(2, u"Public Elsewhere As Long");
    tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->Project()->ComponentNamed(u"CPart0"));
    code->Component()->Module()->InsertLines(3, u"Private Sub UseIt(): m_Value1 = Elsewhere: End Sub");
    code->Editor()->setFocus();
    QApplication::processEvents();
    tavrolin::workbench::DefinitionJump& jump = *open.window->Definitions();
    const auto toName = [&] { code->SelectText(3, 34, 0); };
    const auto went = [&] { return open.window->ActiveCodeWindow() != code; };
    toName();
    const auto start = std::chrono::steady_clock::now();
    jump.GoToDefinition();
    QApplication::processEvents();
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!went()) state.SkipWithError("no definition found");
    jump.GoBack();
    bool type = true;
    for (auto _ : state) {
        state.PauseTiming();
        code->SelectText(2, 0, 0);
        if (type) Key(code->Editor(), Qt::Key_X, QStringLiteral("x"));
        else Key(code->Editor(), Qt::Key_Delete, QString());
        type = !type;
        toName();
        QApplication::processEvents();
        state.ResumeTiming();
        jump.GoToDefinition();
        QApplication::processEvents();
        state.PauseTiming();
        if (!went()) state.SkipWithError("no definition found");
        jump.GoBack();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// A key press to its repaint in a 20,000-line module, the workbench's code window (pretty
// listing, the drop-downs and 200 bookmarks on) beside a bare QPlainTextEdit of the same size,
// font and text, one key to each in turn: "x" typed at the end of a line in the middle, then
// taken back with Backspace. Time is the code window's; the counters are each side's mean and
// their ratio.
void KeyToRepaint20000Lines(benchmark::State& state) {
    OpenModule open(20000);
    tavrolin::workbench::CodeWindow* code = open.window->OpenCodeWindow(open.host->SelectedComponent());
    for (int line = 9000; line < 11000; line += 10) {
        code->GoToLine(line);
        code->ToggleBookmark();
    }
    const int line = EndPropertyLineNear(*code, 10000);
    code->GoToLine(line);
    code->Editor()->moveCursor(QTextCursor::EndOfLine);
    code->Editor()->setFocus();

    QPlainTextEdit bare;
    bare.setFont(code->Editor()->font());
    bare.setLineWrapMode(QPlainTextEdit::NoWrap);
    bare.setPlainText(code->Editor()->toPlainText());
    bare.resize(code->Editor()->size());
    bare.show();
    bare.setTextCursor(QTextCursor(bare.document()->findBlockByNumber(line - 1)));
    bare.moveCursor(QTextCursor::EndOfLine);
    bare.centerCursor();
    QApplication::processEvents();

    using Clock = std::chrono::steady_clock;
    const auto keyToRepaint = [](QWidget* target, bool type) {
        const auto start = Clock::now();
        if (type) Key(target, Qt::Key_X, QStringLiteral("x"));
        else Key(target, Qt::Key_Backspace, QString());
        QApplication::processEvents();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    double bareTotal = 0;
    double codeTotal = 0;
    bool type = true;
    for (auto _ : state) {
        bareTotal += keyToRepaint(&bare, type);
        const double seconds = keyToRepaint(code->Editor(), type);
        codeTotal += seconds;
        state.SetIterationTime(seconds);
        type = !type;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareTotal / iterations * 1e6;
    state.counters["code_us"] = codeTotal / iterations * 1e6;
    state.counters["ratio"] = codeTotal / bareTotal;
    if (code->Editor()->document()->findBlockByNumber(line - 1).text() !=
        QString::fromStdU16String(code->Component()->Module()->Lines(line)))
        state.SkipWithError("the module does not hold the editor's text");
}

// Whole processes: this program opening the project and quitting once shown, against cp -r.
double RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The descriptor on which a process that RunToPainted starts writes one byte once painted.
constexpr int kPaintedFd = 3;
constexpr char kPaintedVariable[] = "TAVROLIN_BENCH_PAINTED_FD";

// A whole process timed from its start to its first paint (to its end if it tells none): what
// the kernel does at its end is not the start-up's (releasing a file watch may wait tens of
// milliseconds for other CPUs). Waited for after.
double RunToPainted(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::string told = std::string(kPaintedVariable) + "=" + std::to_string(kPaintedFd);
    std::vector<char*> envp;
    for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
    envp.push_back(told.data());
    envp.push_back(nullptr);
    int painted[2];
    if (::pipe2(painted, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, painted[1], kPaintedFd);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(painted[1]);
    if (spawned != 0) {
        ::close(painted[0]);
        return -1;
    }
    char byte = 0;
    while (::read(painted[0], &byte, 1) < 0 && errno == EINTR) {
    }
    const auto end = std::chrono::steady_clock::now();
    ::close(painted[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return std::chrono::duration<double>(end - start).count();
}

// In a process RunToPainted started: the first paint is done.
void TellPainted() {
    if (const char* fd = std::getenv(kPaintedVariable)) {
        const char byte = 'p';
        [[maybe_unused]] const ssize_t written = ::write(std::atoi(fd), &byte, 1);
    }
}

std::string Self() { return fs::read_symlink("/proc/self/exe").string(); }

void ProcessOpenProjectToShownWorkbench(benchmark::State& state) {
    const std::string vbp = LargeProject().string();
    for (auto _ : state) state.SetIterationTime(RunProcess({Self(), "open", vbp}));
}

void ProcessCopyProjectFiles(benchmark::State& state) {
    const fs::path folder = LargeProject().parent_path();
    const fs::path target = Folder() / "Copy";
    for (auto _ : state) {
        fs::remove_all(target);
        state.SetIterationTime(RunProcess({"cp", "-r", folder.string(), target.string()}));
    }
}

// Start to a painted workbench on the 640-module project, an empty main window, and Qt's own
// widgets showing what the workbench shows (`bare-widgets`: the bound of what is not ours), in
// turns.
void ProcessStartBesideEmptyMainWindow(benchmark::State& state) {
    const std::string vbp = ReplaceProject().string();
    double workbench = 0, empty = 0, widgets = 0;
    for (auto _ : state) {
        const double one = RunToPainted({Self(), "open", vbp});
        empty += RunToPainted({Self(), "empty-window"});
        widgets += RunToPainted({Self(), "bare-widgets", vbp});
        workbench += one;
        state.SetIterationTime(one);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["empty_window_ms"] = 1000 * empty / runs;
    state.counters["bare_widgets_ms"] = 1000 * widgets / runs;
    state.counters["ratio"] = empty > 0 ? workbench / empty : 0;
    state.counters["bare_widgets_ratio"] = empty > 0 ? widgets / empty : 0;
}

// The workbench's first picture of a project from Qt's widgets alone: the menu titles, a dock
// with a tree of "Name (file)" in its groups (the modules, then the class modules), by name, the
// first component current and scrolled to, and that module's text after its header in a tab of
// a plain text editor in the fixed font; nothing measured, highlighted or watched.
int ShowBareWidgets(const fs::path& vbp) {
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&View", "&Tools", "&Window", "&Add-Ins"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    auto* dock = new QDockWidget(QStringLiteral("Project"), &window);
    auto* tree = new QTreeWidget(dock);
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Replace (Replace.vbp)")});
    QString firstName;
    QString firstFile;
    QString firstLabel;
    QStringList modules;
    QStringList classes;
    QFile project(QString::fromStdString(vbp.string()));
    if (!project.open(QIODevice::ReadOnly)) return 1;
    for (const QByteArray& line : project.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const qsizetype semicolon = line.indexOf(';');
        if (equals < 0 || semicolon < equals) continue;
        const QString name = QString::fromLatin1(line.mid(equals + 1, semicolon - equals - 1));
        const QString file = QString::fromLatin1(line.mid(semicolon + 1).trimmed());
        const QString label = name + QStringLiteral(" (") + file + u')';
        if (firstFile.isEmpty()) {
            firstName = name;
            firstFile = file;
            firstLabel = label;
        }
        (line.startsWith("Module=") ? modules : classes).append(label);
    }
    QTreeWidgetItem* current = nullptr;
    for (auto [group, labels] : {std::pair{"Modules", &modules}, std::pair{"Class Modules", &classes}}) {
        std::sort(labels->begin(), labels->end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        auto* item = new QTreeWidgetItem(root, {QString::fromLatin1(group)});
        for (const QString& label : *labels) {
            auto* child = new QTreeWidgetItem(item, {label});
            if (label == firstLabel) current = child;
        }
    }
    tree->expandAll();
    tree->setCurrentItem(current);
    tree->scrollToItem(current, QAbstractItemView::PositionAtBottom);
    dock->setWidget(tree);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    auto* tabs = new QTabWidget(&window);
    auto* editor = new QPlainTextEdit(tabs);
    editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile module(QString::fromStdString((vbp.parent_path() / firstFile.toStdString()).string()));
    if (!module.open(QIODevice::ReadOnly)) return 1;
    // The text after the header: the VERSION line, the BEGIN block and the leading attributes.
    const QByteArray text = module.readAll();
    qsizetype body = 0;
    for (bool block = false; body < text.size();) {
        const qsizetype feed = text.indexOf('\n', body);
        const QByteArray line = text.mid(body, feed < 0 ? -1 : feed - body).trimmed();
        if (line == "BEGIN") block = true;
        else if (line == "END") block = false;
        else if (!block && !line.startsWith("VERSION ") && !line.startsWith("Attribute ")) break;
        body = feed < 0 ? text.size() : feed + 1;
    }
    editor->setPlainText(QString::fromLatin1(text.mid(body)));
    tabs->addTab(editor, firstName);
    window.setCentralWidget(tabs);
    window.statusBar();
    window.resize(1000, 700);
    window.show();
    window.repaint();
    QApplication::processEvents();
    TellPainted();
    return 0;
}

BENCHMARK(ReadProjectFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenProjectToShownWorkbench)->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessCopyProjectFiles)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessOpenProjectToShownWorkbench)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ProcessStartBesideEmptyMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(OpenModuleInCodeWindow)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(TypeOneCharacter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TypeInTheWidestLine)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ReplaceAllOverProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ReplaceAllOverProjectWindowsOpen)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(KeyToRepaint20000Lines)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000)->Repetitions(3);
BENCHMARK(DefinitionAfterAnEdit)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(RefreshAfterTyping)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::string(argv[1]) == "open") {
        // One whole run as a user feels it: started as `tavrolin ide PROJECT` starts, painted once.
        tavrolin::IdeArguments arguments;
        arguments.Path = argv[2];
        const auto started = tavrolin::StartWorkbench(argc, argv, arguments);
        if (!started || !started->Host->Project()) return 1;
        started->Window->repaint();
        QApplication::processEvents();
        // Painted: what the benchmark times ends here, without the teardown (the same below).
        TellPainted();
        std::_Exit(0);
    }
    if (argc == 2 && std::string(argv[1]) == "empty-window") {
        // The same, for a window with nothing in it.
        QApplication app(argc, argv);
        QMainWindow window;
        window.resize(1000, 700);
        window.show();
        window.repaint();
        QApplication::processEvents();
        TellPainted();
        std::_Exit(0);
    }
    if (argc == 3 && std::string(argv[1]) == "bare-widgets") {
        QApplication app(argc, argv);
        std::_Exit(ShowBareWidgets(argv[2]));
    }
    // The workbench's settings (its recent projects) go to the bench's folder, for the processes
    // it starts too, never to the user's.
    const fs::path settings = Folder() / "config";
    fs::create_directories(settings);
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
