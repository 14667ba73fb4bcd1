// The history as a user feels it: whole `tavrolin generate --recall NAME --remember` processes on
// histories of 100,000 and 400,000 records (nine fields, a quoted description), side by side with
// the physical limit, a plain copy of the same bytes as `sh -c 'cat SRC > TMP && mv TMP DST'`.
// The save makes its data durable before the rename (fsync), so the copy is also measured with a
// `sync TMP` before the `mv`. The three take turns, each from the same state: the history put
// back and nothing left for the disk to write. Each child's peak memory comes from wait4; the
// table at the end gives the medians of seven runs, their ratios, the growth from 100,000 to
// 400,000 records, and the peak beside the file size and the base of a process that reads no
// history.
//
// The program is the one built beside this benchmark, or the one TAVROLIN_EXE names.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "tavrolin-history-process-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    return folder;
}

std::string Program() {
    if (const char* chosen = std::getenv("TAVROLIN_EXE"); chosen && *chosen) return chosen;
    return TAVROLIN_EXE;
}

// A record as the dialog writes it: nine fields, the description quoted with a doubled quote and
// a stored line break.
std::string Record(std::int64_t i) {
    static const char* const types[] = {"Collection", "String", "Long", "Variant"};
    const std::string n = std::to_string(i);
    return "Property" + n + ";" + (i % 3 == 0 ? "ByVal Index As Long" : "") + ";m_Property" + n + ";" +
           (i % 2 == 0 ? "0" : "") + ";" + types[i % 4] + ";" + (i % 4 == 0 ? "1" : "0") + ";" +
           std::to_string(i % 4) + ";" + std::to_string(i % 3) + ";\"The value number " + n +
           "\fof the \"\"sample\"\" class\"\r\n";
}

// The history of `count` records, written once; the runs work on a copy of it.
const fs::path& Source(std::int64_t count) {
    static std::map<std::int64_t, fs::path> files;
    auto [it, added] = files.try_emplace(count, Folder() / ("source-" + std::to_string(count) + ".INI"));
    if (added) {
        std::ofstream out(it->second, std::ios::binary);
        for (std::int64_t i = 0; i < count; ++i) out << Record(i);
    }
    return it->second;
}

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKiB = 0;
    int status = -1;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

ChildRun RunChild(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (child > 0 && ::wait4(child, &status, 0, &usage) == child) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakKiB = usage.ru_maxrss;
        run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// The figures of every benchmark by function and argument ("PlainCopy/100000"): the time and CPU
// time of each run and the largest peak. The table takes the medians, which one slow disk flush
// among the runs does not move.
struct Figures {
    std::vector<double> seconds;
    std::vector<double> cpuSeconds;
    long peakKiB = 0;
};
std::map<std::string, Figures>& Measured() {
    static std::map<std::string, Figures> figures;
    return figures;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Start>
void Measure(benchmark::State& state, const char* function, Start&& start) {
    Figures& figures = Measured()[std::string(function) + "/" + std::to_string(state.range(0))];
    for (auto _ : state) {
        const ChildRun run = start();
        if (run.status != 0) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        figures.seconds.push_back(run.seconds);
        figures.cpuSeconds.push_back(run.cpuSeconds);
        figures.peakKiB = std::max(figures.peakKiB, run.peakKiB);
    }
    state.counters["peak_MiB"] = static_cast<double>(figures.peakKiB) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(Source(state.range(0)))));
}

void Add(Figures& figures, const ChildRun& run) {
    figures.seconds.push_back(run.seconds);
    figures.cpuSeconds.push_back(run.cpuSeconds);
    figures.peakKiB = std::max(figures.peakKiB, run.peakKiB);
}

// Recalls a record from the middle and remembers it again (the whole file is read, one record
// moves to the end, and the file is replaced), then copies the same bytes plainly and with a
// sync. The three take turns, so that the machine drifts alike for all of them. Before each, the
// history is put back and everything is written out (untimed), so that no run waits for the disk
// on behalf of the one before, and each copy replaces a file as the save does.
void SideBySide(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    const std::string suffix = std::string("/").append(std::to_string(count));
    const fs::path history = Folder() / "history.INI";
    const std::string name = std::string("Property").append(std::to_string(count / 2));
    const std::string source = Source(count).string();
    const std::string temporary = (Folder() / "copy.tmp").string();
    const std::string target = (Folder() / "copy.INI").string();
    const std::string cat = std::string("cat '").append(source).append("' > '").append(temporary).append("' && ");
    const std::string mv = std::string("mv '").append(temporary).append("' '").append(target).append("'");
    fs::copy_file(source, target, fs::copy_options::overwrite_existing);
    auto& m = Measured();
    for (auto _ : state) {
        fs::copy_file(source, history, fs::copy_options::overwrite_existing);
        ::sync();
        const ChildRun run =
            RunChild({Program(), "generate", "--recall", name, "--remember"}, {{"TAVROLIN_HISTORY", history}});
        ::sync();
        const ChildRun plain = RunChild({"/bin/sh", "-c", cat + mv}, {});
        ::sync();
        const ChildRun synced = RunChild({"/bin/sh", "-c", std::string(cat).append("sync '").append(temporary).append("' && ").append(mv)}, {});
        if (run.status != 0 || plain.status != 0 || synced.status != 0) {
            state.SkipWithError("a child failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        Add(m["RememberRecalled" + suffix], run);
        Add(m["PlainCopy" + suffix], plain);
        Add(m["SyncedCopy" + suffix], synced);
    }
    state.counters["peak_MiB"] = static_cast<double>(m["RememberRecalled" + suffix].peakKiB) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(Source(count))));
}

// A process that reads no history, for its memory.
void NoHistory(benchmark::State& state) {
    Measure(state, "NoHistory", [&] {
        return RunChild({Program(), "generate", "--name", "Count"}, {{"TAVROLIN_HISTORY", (Folder() / "none.INI")}});
    });
}

// One turn per iteration, seven times over, so that the medians are of seven runs.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100'000)->Arg(400'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
}

BENCHMARK(SideBySide)->Apply(Sizes);
BENCHMARK(NoHistory)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    auto& m = Measured();
    const double baseMiB = static_cast<double>(m["NoHistory/0"].peakKiB) / 1024.0;
    std::printf("\n%9s %8s %10s %9s %7s %10s %7s %8s %8s %9s %14s\n", "records", "file MiB", "tavrolin s",
                "copy s", "ratio", "synced s", "ratio", "cpu s", "copy cpu", "peak MiB", "(peak-base)/file");
    double previous = 0;
    for (const char* count : {"100000", "400000"}) {
        const std::string suffix = std::string("/") + count;
        const Figures& run = m["RememberRecalled" + suffix];
        const double seconds = Median(run.seconds);
        const double cpu = Median(run.cpuSeconds);
        const double copy = Median(m["PlainCopy" + suffix].seconds);
        const double copyCpu = Median(m["PlainCopy" + suffix].cpuSeconds);
        const double synced = Median(m["SyncedCopy" + suffix].seconds);
        const double fileMiB = static_cast<double>(fs::file_size(Source(std::atoll(count)))) / (1 << 20);
        const double peakMiB = static_cast<double>(run.peakKiB) / 1024.0;
        if (seconds <= 0 || copy <= 0 || synced <= 0) continue;
        std::printf("%9s %8.1f %10.3f %9.3f %6.1fx %10.3f %6.1fx %8.3f %8.3f %9.1f %14.2f\n", count, fileMiB,
                    seconds, copy, seconds / copy, synced, seconds / synced, cpu, copyCpu, peakMiB,
                    (peakMiB - baseMiB) / fileMiB);
        if (previous > 0) std::printf("growth for 4x the records: %.2fx\n", seconds / previous);
        previous = seconds;
    }
    std::printf("base of a process without history: %.1f MiB\n", baseMiB);
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    benchmark::Shutdown();
    return 0;
}
