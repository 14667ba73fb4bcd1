// Requests per second for the three reference requests, each beside the limit: copying the same
// output bytes from a prepared buffer. GenerateCommand is the whole `generate` command in the
// process: options parsed, the dialog loaded on the headless windows, filled, Copy pressed.

#include "../tests/core/WorkedExamples.h"
#include "app/Commands.h"
#include "core/ClipboardText.h"
#include "core/Generation.h"
#include "base/Utf8.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

using tavrolin::PropertyRequest;

// What `tavrolin generate` computes for one request: the three texts, the Copy text, UTF-8.
std::string GenerateBytes(const PropertyRequest& request) {
    const tavrolin::GeneratedProperty g = tavrolin::GenerateProperty(request);
    return tavrolin::ToUtf8(tavrolin::ClipboardText(g.DeclarationText, g.InitText, g.ProcedureText));
}

const PropertyRequest& Example(int index) {
    // Built once, on the first call, and returned by reference, so the timed loops don't pay for
    // making the requests. The index isn't checked and must be 0 to 2.
    static const PropertyRequest requests[] = {tavrolin::examples::CountExample().Request,
                                               tavrolin::examples::ValueExample().Request,
                                               tavrolin::examples::ItemsExample().Request};
    return requests[index];
}

void Generate(benchmark::State& state) {
    const PropertyRequest& request = Example(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = GenerateBytes(request);
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    // One item is one request, so the library derives an items_per_second counter from this.
    // RatioReporter reads that counter; without it the summary table would have no rate for this
    // run.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void CopyPrepared(benchmark::State& state) {
    // Generated before the loop, so only the copy below is timed.
    const std::string prepared = GenerateBytes(Example(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new string is built on every pass, as in Generate, so both loops pay for allocating
        // the result as well as filling it.
        std::string out(prepared.data(), prepared.size());
        bytes += out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The command lines of the three examples.
const std::vector<std::string>& CommandLine(int index) {
    // The order must match the requests in Example, because main puts the rates for one index in
    // the same row.
    static const std::vector<std::string> lines[] = {
        {"--name", "Count", "--init", "0", "--type", "Long"},
        {"--name", "Value", "--args", "ByVal Index As Long", "--var", "m_Values", "--type", "Variant", "--object", "1",
         "--kind", "write-once", "--scope", "public", "--description", "Value at a position\nof the list"},
        {"--name=Items", "--type=Collection", "--kind=read-only"},
    };
    return lines[index];
}

void GenerateCommand(benchmark::State& state) {
    const std::vector<std::string>& args = CommandLine(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Fresh streams on every pass keep the output of one request out of the byte count of the
        // next.
        std::ostringstream out, err;
        if (tavrolin::RunGenerate(args, out, err) != 0) state.SkipWithError("generate failed");
        bytes += out.str().size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// DenseRange(0, 2) runs the indices 0, 1 and 2 and appends them to the name, giving "Generate/0"
// and so on, the keys main looks up.
BENCHMARK(Generate)->DenseRange(0, 2);
BENCHMARK(GenerateCommand)->DenseRange(0, 2);
BENCHMARK(CopyPrepared)->DenseRange(0, 2);

// Keeps the console output and remembers requests per second by run name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) perSecond[run.benchmark_name()] = it->second.value;
        }
        // The base class does the console printing, so this call has to stay.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perSecond;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Labels by index: "Count (1)" belongs to the runs ending in "/0".
    const char* names[] = {"Count (1)", "Value (2)", "Items (3)"};
    std::printf("\n%-10s %16s %16s %16s %10s\n", "example", "generate req/s", "command req/s", "copy req/s",
                "ratio");
    for (int i = 0; i < 3; ++i) {
        const std::string suffix = "/" + std::to_string(i);
        // A run that left no rate, for example one excluded by a filter, reads as 0 here, since
        // operator[] adds a zero entry.
        const double generate = reporter.perSecond["Generate" + suffix];
        const double command = reporter.perSecond["GenerateCommand" + suffix];
        const double copy = reporter.perSecond["CopyPrepared" + suffix];
        // Both rates of the ratio must exist, which also avoids dividing by zero; a missing
        // command rate still prints as 0. The ratio tells how many times faster the copy is:
        // 200,000 generated and 10,000,000 copied per second give 50.0x.
        if (generate > 0 && copy > 0)
            std::printf("%-10s %16.0f %16.0f %16.0f %9.1fx\n", names[i], generate, command, copy, copy / generate);
    }
    benchmark::Shutdown();
    return 0;
}
