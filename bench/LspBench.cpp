// The language server on a class module of 10,000 lines: a code action request on a member
// variable's line (Encapsulate, its edit computed), with and without a change before it, and
// lazily with its resolve; the remembered properties' actions with their edits (20 records) and
// lazily; and the whole
// process for a session (initialize, open, code action, shutdown, exit) beside a plain copy of
// the same bytes; the peak memory of a process given a message of 255 MiB; and a code action
// beside a project of 10,000 classes and beside 1,000 projects.

#include "lsp/MessageFraming.h"
#include "lsp/Server.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// Times the server in two ways on one generated class module. The in-process benchmarks build a
// Session, which takes a Server through initialize and didOpen before the clock starts, then call
// Handle in the timed loop; the answer comes back through a callback into Session::last and is
// looked at after the loop. The process benchmarks put a whole session in a file and spawn a
// program that reads it as standard input. The line numbers in the requests depend on the layout
// ClassModule writes, so the two must change together.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Made on the first call and then reused; the process id in the name keeps two runs at the same
// time apart.
fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("tavrolin-lsp-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// About `lines` lines: member variables, then a Get/Let pair for each but the last, which is left
// for Encapsulate.
std::string ClassModule(int lines) {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Big\"\r\n"
                       "Option Explicit\r\n\r\n";
    // A variable takes one line and its Get/Let pair nine, blank and comment lines included, so a
    // tenth of the lines comes out right: for 10000 it is 7 + 1000 + 999 * 9 = 9998.
    const int properties = lines / 10;
    // The trailing comment has letters of two bytes in UTF-8, so byte offsets and LSP's UTF-16
    // positions differ on these lines.
    for (int i = 0; i < properties; ++i) text += "Private m_Prop" + std::to_string(i) + " As Long ' \xC3\xA9t\xC3\xA9\r\n";
    for (int i = 0; i + 1 < properties; ++i) {
        const std::string n = std::to_string(i);
        text += "\r\n' The Prop" + n + " property\r\nPublic Property Get Prop" + n + "() As Long\r\n\tProp" + n +
                " = m_Prop" + n + "\r\nEnd Property\r\n\r\nPublic Property Let Prop" + n +
                "(ByVal newValue As Long)\r\n\tm_Prop" + n + " = newValue\r\nEnd Property\r\n";
    }
    return text;
}

constexpr int kLines = 10000;
const std::string kUri = "file:///tmp/tavrolin-lsp-bench/Big.cls";

json Message(const std::string& method, json params, int id = 0) {
    json message = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    // An id of 0 leaves the field out, which makes the message a JSON-RPC notification; requests
    // therefore need a nonzero id.
    if (id) message["id"] = id;
    return message;
}

json CodeActionAt(int line, int id) {
    return Message("textDocument/codeAction",
                   {{"textDocument", {{"uri", kUri}}},
                    {"range", {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line}, {"character", 0}}}}},
                    {"context", {{"diagnostics", json::array()}}}},
                   id);
}

// The last member variable's line (from 0), which has no property yet.
int LastVariableLine() { return 7 + kLines / 10 - 1; }

json Initialize(bool resolve) {
    json capabilities = json::object();
    // Tells the server that this client can fetch an action's edit later through
    // codeAction/resolve.
    if (resolve) capabilities = {{"textDocument", {{"codeAction", {{"resolveSupport", {{"properties", {"edit"}}}}}}}}};
    return Message("initialize", {{"capabilities", capabilities}}, 1);
}

// The callback holds this, so a Session must stay where it was built. The first messages are sent
// from the constructor's body because last is constructed after server.
struct Session {
    explicit Session(bool resolve, const fs::path& history = {})
        : server({"bench", history}, [this](const std::string& body) { last = body; }) {
        server.Handle(Initialize(resolve).dump());
        server.Handle(Message("textDocument/didOpen",
                              {{"textDocument", {{"uri", kUri}, {"languageId", "vb"}, {"version", 1}, {"text", ClassModule(kLines)}}}})
                          .dump());
    }
    tavrolin::lsp::Server server;
    std::string last;
};

void Check(benchmark::State& state, const std::string& reply, std::size_t actions) {
    // A reply without a result gives null here, not an exception, and so ends in the error below.
    const json result = json::parse(reply)["result"];
    if (!result.is_array() || result.size() != actions) state.SkipWithError(("unexpected reply: " + reply.substr(0, 200)).c_str());
}

void EncapsulateUnchanged(benchmark::State& state) {
    Session session(false);
    const std::string request = CodeActionAt(LastVariableLine(), 2).dump();
    for (auto _ : state) session.server.Handle(request);
    Check(state, session.last, 3);  // its own, then every field's two
}

// A keystroke, then the request: the buffer is taken apart again.
void EncapsulateAfterChange(benchmark::State& state) {
    Session session(false);
    const std::string request = CodeActionAt(LastVariableLine(), 2).dump();
    int version = 1;
    for (auto _ : state) {
        const json change = {{"range", {{"start", {{"line", 6}, {"character", 0}}}, {"end", {{"line", 6}, {"character", 0}}}}},
                             {"text", version % 2 ? " " : ""}};
        session.server.Handle(Message("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                                                                 {"contentChanges", json::array({change})}})
                                  .dump());
        session.server.Handle(request);
    }
    Check(state, session.last, 3);  // its own, then every field's two
}

// As Neovim and VS Code ask: the actions without their edits, then the one picked resolved.
void EncapsulateLazy(benchmark::State& state) {
    Session session(true);
    const std::string request = CodeActionAt(LastVariableLine(), 2).dump();
    for (auto _ : state) session.server.Handle(request);
    Check(state, session.last, 3);  // its own, then every field's two
}

void EncapsulateResolve(benchmark::State& state) {
    Session session(true);
    session.server.Handle(CodeActionAt(LastVariableLine(), 2).dump());
    // The resolve request takes the action back as the server sent it, so the first answer is
    // parsed before the loop.
    const std::string resolve = Message("codeAction/resolve", json::parse(session.last)["result"][0], 3).dump();
    for (auto _ : state) session.server.Handle(resolve);
    if (!json::parse(session.last)["result"].contains("edit")) state.SkipWithError("not resolved");
}

fs::path HistoryOf20() {
    // The stream closes on return, so the records are on disk before the caller's Session is given
    // the path.
    const fs::path file = Folder() / "history.INI";
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 20; ++i)
        out << "Remembered" << i << ";;;0;Long;0;0;0;\"A remembered property\",\r\n";
    return file;
}

void RememberedEager(benchmark::State& state) {
    Session session(false, HistoryOf20());
    const std::string request = CodeActionAt(kLines / 2, 2).dump();
    for (auto _ : state) session.server.Handle(request);
    Check(state, session.last, 20);
}

void RememberedLazy(benchmark::State& state) {
    Session session(true, HistoryOf20());
    const std::string request = CodeActionAt(kLines / 2, 2).dump();
    for (auto _ : state) session.server.Handle(request);
    Check(state, session.last, 20);
}

// A class module beside projects: one of `components` classes that lists it, or `projects` .vbp
// files of which only the last in name order lists it. The module's folder is the workspace.
struct ProjectSession {
    ProjectSession(const std::string& name, int components, int projects)
        : folder(Folder() / name), server({"bench", {}}, [this](const std::string& body) { last = body; }) {
        fs::create_directories(folder);
        const std::string module = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
                                   "Attribute VB_Name = \"C0\"\r\nOption Explicit\r\nPrivate m_Count As Long\r\n";
        if (!fs::exists(folder / "done")) {
            for (int i = 0; i < components; ++i)
                std::ofstream(folder / ("C" + std::to_string(i) + ".cls"), std::ios::binary)
                    << "VERSION 1.0 CLASS\r\nAttribute VB_Name = \"C" << i << "\"\r\n";
            std::ofstream(folder / "C0.cls", std::ios::binary) << module;
            for (int p = 0; p < projects; ++p) {
                std::ofstream vbp(folder / ("P" + std::to_string(100000 + p) + ".vbp"), std::ios::binary);
                vbp << "Type=Exe\r\n";
                // The module last, where a search entry by entry finds it last.
                for (int i = 1; i < components; ++i) vbp << "Class=C" << i << "; C" << i << ".cls\r\n";
                if (p + 1 == projects) vbp << "Class=C0; C0.cls\r\n";
                vbp << "Name=\"P" << p << "\"\r\n";
            }
            std::ofstream(folder / "done") << "";
            // Files changed within the last second are read again each time: let them settle.
            ::sleep(2);
        }
        uri = "file://" + (folder / "C0.cls").string();
        server.Handle(Message("initialize", {{"rootUri", "file://" + folder.string()}, {"capabilities", json::object()}}, 1)
                          .dump());
        server.Handle(
            Message("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"languageId", "vb"}, {"version", 1}, {"text", module}}}})
                .dump());
        request = Message("textDocument/codeAction",
                          {{"textDocument", {{"uri", uri}}},
                           {"range", {{"start", {{"line", 6}, {"character", 0}}}, {"end", {{"line", 6}, {"character", 0}}}}},
                           {"context", {{"diagnostics", json::array()}}}},
                          2)
                      .dump();
        server.Handle(request);  // the first action reads the project
    }
    fs::path folder;
    tavrolin::lsp::Server server;
    std::string last, uri, request;
};

// After the first, beside a project of 10,000 classes and beside 1,000 projects.
void BesideALargeProject(benchmark::State& state) {
    ProjectSession session("large-project", 10000, 1);
    for (auto _ : state) session.server.Handle(session.request);
    Check(state, session.last, 3);  // its own, then every field's two
}

void BesideManyProjects(benchmark::State& state) {
    ProjectSession session("many-projects", 10, 1000);
    for (auto _ : state) session.server.Handle(session.request);
    Check(state, session.last, 3);  // its own, then every field's two
}

BENCHMARK(BesideALargeProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BesideManyProjects)->Unit(benchmark::kMillisecond);
BENCHMARK(EncapsulateUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(EncapsulateAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(EncapsulateLazy)->Unit(benchmark::kMillisecond);
BENCHMARK(EncapsulateResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(RememberedEager)->Unit(benchmark::kMillisecond);
BENCHMARK(RememberedLazy)->Unit(benchmark::kMillisecond);

// The whole process: a session's framed bytes on standard input, the answers to /dev/null.
fs::path SessionInput() {
    const fs::path file = Folder() / "session.bin";
    if (fs::exists(file)) return file;
    std::string bytes;
    // The order matters: by the protocol, exit ends the server with code 0 only after a shutdown,
    // and RunProcess reports any other code as a failure.
    for (const json& message :
         {Initialize(false), Message("initialized", json::object()),
          Message("textDocument/didOpen",
                  {{"textDocument", {{"uri", kUri}, {"languageId", "vb"}, {"version", 1}, {"text", ClassModule(kLines)}}}}),
          CodeActionAt(LastVariableLine(), 2), Message("shutdown", nullptr, 3), Message("exit", nullptr)})
        bytes += tavrolin::lsp::Frame(message.dump());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// Runs `argv` once with `input` as its standard input and its output thrown away; its peak
// memory in KiB.
long SpawnOnce(benchmark::State& state, const std::vector<std::string>& argv, const fs::path& input) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) {
        state.SkipWithError("spawn");
        return 0;
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the process failed");
    return usage.ru_maxrss;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& argv) {
    const fs::path input = SessionInput();
    for (auto _ : state) SpawnOnce(state, argv, input);
}

void SessionProcess(benchmark::State& state) { RunProcess(state, {TAVROLIN_EXE, "lsp"}); }
// Without arguments cat copies its standard input, here the same session file.
void PlainCopyProcess(benchmark::State& state) { RunProcess(state, {"/bin/cat"}); }

BENCHMARK(PlainCopyProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(SessionProcess)->Unit(benchmark::kMillisecond);

// A message of 255 MiB (a didOpen of a module that large) through the whole process, beside a
// plain copy of the same bytes: the time, and each process's peak memory beside the message.
constexpr std::size_t kLargeMessage = 255u << 20;

fs::path LargeMessageInput() {
    const fs::path file = Folder() / "large-message.bin";
    if (fs::exists(file)) return file;
    const std::string line = "Private m_Value As Long ' a line of about sixty bytes, \xC3\xA9t\xC3\xA9\r\n";
    const std::string head = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":")" + kUri +
                             R"(","languageId":"vb","version":1,"text":")";
    const std::string tail = "\"}}}";
    // Each line's CR LF takes four bytes in JSON.
    const std::size_t lines = (kLargeMessage - head.size() - tail.size()) / (line.size() + 2);
    const std::string escaped = line.substr(0, line.size() - 2) + "\\r\\n";
    // Written as it is made: a child's peak memory counts what its parent held when it started.
    std::ofstream out(file, std::ios::binary);
    for (const json& message : {Initialize(false), Message("initialized", json::object())})
        out << tavrolin::lsp::Frame(message.dump());
    out << "Content-Length: " << head.size() + lines * escaped.size() + tail.size() << "\r\n\r\n" << head;
    for (std::size_t i = 0; i < lines; ++i) out << escaped;
    out << tail;
    for (const json& message : {Message("shutdown", nullptr, 3), Message("exit", nullptr)})
        out << tavrolin::lsp::Frame(message.dump());
    return file;
}

void RunMeasured(benchmark::State& state, const std::vector<std::string>& argv) {
    const fs::path input = LargeMessageInput();
    long peak = 0;
    for (auto _ : state) peak = std::max(peak, SpawnOnce(state, argv, input));
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
    // A child's peak is at least what this process held when it was started.
    struct rusage self {};
    ::getrusage(RUSAGE_SELF, &self);
    state.counters["bench_MiB"] = static_cast<double>(self.ru_maxrss) / 1024.0;
    state.counters["peak_per_message"] = static_cast<double>(peak) * 1024.0 / static_cast<double>(kLargeMessage);
}

// The last of the two: the input leaves with it.
void LargeMessageProcess(benchmark::State& state) {
    RunMeasured(state, {TAVROLIN_EXE, "lsp"});
    fs::remove(LargeMessageInput());
}
void LargeMessagePlainCopy(benchmark::State& state) { RunMeasured(state, {"/bin/cat"}); }

BENCHMARK(LargeMessagePlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LargeMessageProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
