// Load and save of the history file at 1,000, 100,000 and 1,000,000 records, in the process,
// each beside reading or writing the same bytes without parsing them; "lines" is reading and
// decoding the lines without keying them. The baseline of a save, WriteBytes, is an atomic
// replace of the same bytes: a temporary file that is fsynced and renamed, as the save does, so
// it is not a plain copy and most of its time is the disk's. HistoryProcessBench measures whole
// processes against a plain copy.

#include "history/HistoryRecord.h"
#include "history/HistoryStore.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavrolin::HistoryStore;

std::u16string Text(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

// A varied record of the size the dialog produces: about 90 characters.
std::u16string Record(std::int64_t i) {
    tavrolin::PropertyRequest request;
    const std::string n = std::to_string(i);
    request.Name = Text("Property" + n);
    request.Arguments = i % 3 == 0 ? u"ByVal Index As Long" : u"";
    request.MemberVariable = u"m_" + request.Name;
    request.InitValue = i % 2 == 0 ? u"0" : u"";
    request.DataType = i % 4 == 0 ? u"Collection" : (i % 4 == 1 ? u"String" : u"Long");
    request.ObjectState = i % 4 == 0 ? 1 : 0;
    request.Kind = static_cast<tavrolin::PropertyKind>(i % 4);
    request.Description = Text("The value number " + n + "\r\nof the \"sample\" class");
    return tavrolin::BuildHistoryRecord(request);
}

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("tavrolin-history-bench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// The history file of `count` records, written once.
const fs::path& HistoryFile(std::int64_t count) {
    static std::map<std::int64_t, fs::path> files;
    auto [it, added] = files.try_emplace(count, Folder() / ("history-" + std::to_string(count) + ".INI"));
    if (added) {
        HistoryStore store;
        for (std::int64_t i = 0; i < count; ++i) {
            const std::u16string record = Record(i);
            store.Records().Add(record, tavrolin::HistoryRecordKey(record));
        }
        store.Save(it->second);
    }
    return it->second;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void LoadHistory(benchmark::State& state) {
    const fs::path& file = HistoryFile(state.range(0));
    for (auto _ : state) {
        auto store = std::make_unique<HistoryStore>();
        store->Load(file);
        benchmark::DoNotOptimize(store->Records().Count());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    Report(state, fs::file_size(file));
}

void ReadBytes(benchmark::State& state) {
    const fs::path& file = HistoryFile(state.range(0));
    for (auto _ : state) {
        auto bytes = std::make_unique<std::string>(tavrolin::ReadFileBytes(file));
        benchmark::DoNotOptimize(bytes->data());
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
    Report(state, fs::file_size(file));
}

// Reading and decoding every line into 16-bit text without keying them.
void ReadLines(benchmark::State& state) {
    const fs::path& file = HistoryFile(state.range(0));
    for (auto _ : state) {
        auto lines = std::make_unique<std::vector<std::u16string>>(tavrolin::ReadAnsiLines(file));
        benchmark::DoNotOptimize(lines->data());
        state.PauseTiming();
        lines.reset();
        state.ResumeTiming();
    }
    Report(state, fs::file_size(file));
}

void SaveHistory(benchmark::State& state) {
    const fs::path& file = HistoryFile(state.range(0));
    HistoryStore store;
    store.Load(file);
    const fs::path target = Folder() / "saved.INI";
    for (auto _ : state) store.Save(target);
    Report(state, fs::file_size(file));
}

// The same bytes replaced atomically, fsync included.
void WriteBytes(benchmark::State& state) {
    const fs::path& file = HistoryFile(state.range(0));
    const std::string bytes = tavrolin::ReadFileBytes(file);
    const fs::path target = Folder() / "written.INI";
    for (auto _ : state) tavrolin::ReplaceFileAtomically(target, bytes);
    Report(state, bytes.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(LoadHistory)->Apply(Sizes);
BENCHMARK(ReadBytes)->Apply(Sizes);
BENCHMARK(ReadLines)->Apply(Sizes);
BENCHMARK(SaveHistory)->Apply(Sizes);
BENCHMARK(WriteBytes)->Apply(Sizes);

// Keeps the console output and remembers the time per iteration by run name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%10s %10s %10s %8s %10s %8s %10s %10s %8s\n", "records", "load ms", "read ms", "ratio",
                "lines ms", "ratio", "save ms", "fsynced", "ratio");
    for (const char* count : {"1000", "100000", "1000000"}) {
        const std::string suffix = std::string("/") + count;
        const double load = reporter.seconds["LoadHistory" + suffix];
        const double read = reporter.seconds["ReadBytes" + suffix];
        const double lines = reporter.seconds["ReadLines" + suffix];
        const double save = reporter.seconds["SaveHistory" + suffix];
        const double write = reporter.seconds["WriteBytes" + suffix];
        if (load > 0 && read > 0 && lines > 0 && save > 0 && write > 0)
            std::printf("%10s %10.3f %10.3f %7.1fx %10.3f %7.1fx %10.3f %10.3f %7.1fx\n", count, load, read,
                        load / read, lines, lines / read, save, write, save / write);
    }
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    benchmark::Shutdown();
    return 0;
}
