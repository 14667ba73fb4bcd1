// Encapsulating every field of a class module of 5,000 lines with 200 fields, each used in the
// procedures: the language server's code action request (which computes both edits, with and
// without the private Type), and the workbench's OK (the fields wrapped in the module, as one
// undo step).

#include "app/WorkbenchRefactoring.h"
#include "lsp/Server.h"
#include "platform/vbhost/Host.h"
#include "platform/workbench/ModuleHistories.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Both the number of fields and the number of procedures, so changing it scales the module in both
// directions.
constexpr int kFields = 200;

// The fields, then procedures that use them up to about 5,000 lines.
std::string ClassModule() {
    std::string text = "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Big\"\r\n"
                       "Option Explicit\r\n";
    for (int i = 0; i < kFields; ++i)
        text += "Private m_Field" + std::to_string(i) + (i % 5 == 0 ? " As Collection\r\n" : " As Long\r\n");
    // Each procedure adds 24 lines: a blank one, the Sub line, the Dim, 20 uses and End Sub. With
    // 6 header lines and 200 declarations that gives 6 + 200 + 200 * 24 = 5,006 lines.
    for (int p = 0; p < kFields; ++p) {
        const std::string n = std::to_string(p);
        text += "\r\nPublic Sub Work" + n + "(ByVal Count As Long)\r\n    Dim Total As Long\r\n";
        for (int k = 0; k < 20; ++k) {
            // The index wraps, so every field is used in exactly 20 procedures: procedure 199 uses
            // field 199 and then fields 0 to 18.
            const std::string f = std::to_string((p + k) % kFields);
            // This test must match the one in the declarations: indexes divisible by 5 are
            // Collections and are read through Count, the rest are Longs and can be multiplied.
            // The Collection lines also repeat the field's name in a trailing comment.
            text += (((p + k) % kFields) % 5 == 0 ? "    Debug.Print m_Field" + f + ".Count ' m_Field" + f + "\r\n"
                                                  : "    Total = Total + m_Field" + f + " * Count\r\n");
        }
        text += "End Sub\r\n";
    }
    return text;
}

// The static initializer writes the module once per process, and the process id keeps concurrent
// runs apart. The stream is a temporary, so the file is closed before the path is returned.
fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("tavrolin-encapsulate-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        std::ofstream(p / "Big.cls", std::ios::binary) << ClassModule();
        return p;
    }();
    return folder;
}

// An id of 0 leaves the member out, which makes the message a JSON-RPC notification, as didOpen
// must be.
json Message(const std::string& method, json params, int id = 0) {
    json message = {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
    if (id) message["id"] = id;
    return message;
}

void LanguageServerEncapsulateAll(benchmark::State& state) {
    std::string last;
    tavrolin::lsp::Server server({"bench", {}}, [&](const std::string& body) { last = body; });
    const std::string uri = "file://" + (Folder() / "Big.cls").string();
    server.Handle(Message("initialize", {{"capabilities", json::object()}}, 1).dump());
    server.Handle(Message("textDocument/didOpen",
                          {{"textDocument", {{"uri", uri}, {"languageId", "vb"}, {"version", 1}, {"text", ClassModule()}}}})
                      .dump());
    const std::string request =
        Message("textDocument/codeAction",
                {{"textDocument", {{"uri", uri}}},
                 {"range", {{"start", {{"line", 6}, {"character", 0}}}, {"end", {{"line", 6}, {"character", 0}}}}},
                 {"context", {{"diagnostics", json::array()}}}},
                2)
            .dump();
    for (auto _ : state) server.Handle(request);
    // Only the last reply is kept and checked, after the loop, so parsing it costs no measured
    // time.
    const json result = json::parse(last)["result"];
    if (!result.is_array() || result.size() != 3) state.SkipWithError(("unexpected reply: " + last.substr(0, 200)).c_str());
}

void WorkbenchEncapsulateAll(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Applying the refactoring changes the module, so each iteration opens its own host.
        tavrolin::vbhost::Host host;
        host.Open(Folder() / "Big.cls");
        const auto component = host.SelectedComponent();
        component->Module()->CountOfLines();  // read before the clock runs
        tavrolin::workbench::ModuleHistories histories;
        const auto refactoring = tavrolin::MakeFieldRefactoring(host);
        state.ResumeTiming();
        std::vector<std::u16string> problems;
        histories.Edit(*component, [&](tavrolin::vbhost::FileCodeModule&) {
            // Offered runs while the clock does, so finding the fields counts towards the result.
            problems = refactoring->Apply(component, refactoring->Offered(*component),
                                          tavrolin::workbench::StateNames{u"TBig", u"this"});
        });
        if (!problems.empty()) state.SkipWithError("refused");
    }
}

}  // namespace

BENCHMARK(LanguageServerEncapsulateAll)->Unit(benchmark::kMillisecond);
BENCHMARK(WorkbenchEncapsulateAll)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
