// Insert into generated class modules of 10,000, 100,000 and 1,000,000 lines, whole: read,
// parse, insert a property at a caret in the middle, save; once with the texts alone and once
// as the dialog inserts a request (refusal checks, default member). Beside it, the same file read
// and saved atomically without parsing: a temporary file, fsync and rename, as the insert's save
// does (so this baseline waits for the disk; InsertProcessBench compares whole processes with a
// plain copy). Prints the ratios for each size.

#include "core/Delivery.h"
#include "core/Generation.h"
#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / ("tavrolin-insert-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// A class module of about `lines` shown lines: declarations, then Get/Let pairs.
std::string ClassModule(std::int64_t lines) {
    std::string text =
        "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"Big\"\r\n"
        "Attribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
        "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n\r\n";
    const std::int64_t properties = lines / 11;
    for (std::int64_t i = 0; i < properties; ++i) text += "Private m_Prop" + std::to_string(i) + " As Long\r\n";
    for (std::int64_t i = 0; i < properties; ++i) {
        const std::string n = std::to_string(i);
        text += "\r\n' The Prop" + n + " property (\xe9t\xe9)\r\nPublic Property Get Prop" + n +
                "() As Long\r\nAttribute Prop" + n + ".VB_Description = \"Prop " + n +
                "\"\r\n\tProp" + n + " = m_Prop" + n + "\r\nEnd Property\r\n\r\nPublic Property Let Prop" + n +
                "(ByVal newValue As Long)\r\n\tm_Prop" + n + " = newValue\r\n\tDebug.Print \"changed: \" & _\r\n\t\t\"" +
                n + "\"\r\nEnd Property\r\n";
    }
    return text;
}

fs::path ModuleFile(std::int64_t lines) {
    const fs::path path = Folder() / ("Big" + std::to_string(lines) + ".cls");
    if (!fs::exists(path)) tavrolin::ReplaceFileAtomically(path, ClassModule(lines));
    return path;
}

void ReadAndSaveAtomically(benchmark::State& state) {
    const fs::path path = ModuleFile(state.range(0));
    for (auto _ : state) {
        const std::string bytes = tavrolin::ReadFileBytes(path);
        tavrolin::ReplaceFileAtomically(path, bytes);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

tavrolin::PropertyRequest AddedRequest() {
    tavrolin::PropertyRequest request;
    request.Name = u"Added";
    request.MemberVariable = u"m_Added";
    request.InitValue = u"0";
    request.DataType = u"Long";
    request.Description = u"An added property";
    return request;
}

// Each iteration reads a fresh copy of the module, puts the caret in its middle, inserts with
// `insert` and saves.
template <class Insert>
void InsertAndSave(benchmark::State& state, const std::string& copyName, Insert insert) {
    const fs::path original = ModuleFile(state.range(0));
    const fs::path path = Folder() / (copyName + std::to_string(state.range(0)) + ".cls");
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(original, path, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        const auto component = tavrolin::vbhost::FileComponent::LoadModule(path);
        const std::int32_t middle = component->Module()->CountOfLines() / 2;
        component->Module()->CodePane()->SetSelection(middle, 1, middle, 1);
        insert(component);
        component->Save();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void InsertWhole(benchmark::State& state) {
    const tavrolin::PropertyRequest request = AddedRequest();
    const tavrolin::GeneratedProperty generated = tavrolin::GenerateProperty(request);
    InsertAndSave(state, "Insert", [&](const auto& component) {
        tavrolin::InsertIntoModule(component, generated.DeclarationText, generated.InitText, generated.ProcedureText,
                                   request.Name, request.Description, false);
    });
}

// The whole Insert of the dialog and of `generate --insert`: the refusal checks (procedures of
// the same name, an existing member variable), the insert, one default member.
void InsertPropertyWhole(benchmark::State& state) {
    tavrolin::PropertyRequest request = AddedRequest();
    request.DefaultMember = true;
    InsertAndSave(state, "Property", [&](const auto& component) {
        if (tavrolin::InsertProperty(component, request)) state.SkipWithError("refused");
    });
}

BENCHMARK(ReadAndSaveAtomically)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertWhole)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertPropertyWhole)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Keeps the console output and remembers the real time per iteration by run name (the mean when
// runs are repeated).
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                seconds[run.run_name.str()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%10s %14s %14s %8s %14s %8s\n", "lines", "read+save ms", "insert ms", "ratio", "property ms", "ratio");
    for (const char* size : {"10000", "100000", "1000000"}) {
        const double plain = reporter.seconds[std::string("ReadAndSaveAtomically/") + size];
        const double insert = reporter.seconds[std::string("InsertWhole/") + size];
        const double property = reporter.seconds[std::string("InsertPropertyWhole/") + size];
        if (plain > 0 && insert > 0)
            std::printf("%10s %14.2f %14.2f %7.2fx %14.2f %7.2fx\n", size, plain, insert, insert / plain, property,
                        property / plain);
    }
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
