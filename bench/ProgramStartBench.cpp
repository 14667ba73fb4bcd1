// Whole processes as a user starts them, side by side: the program's commands without a window,
// a window command that loads the window library and Qt, and the floor of the same work: a
// process that does nothing and a plain copy of the same output bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs argv with standard output to `out` (or /dev/null) and standard error to /dev/null.
int Run(const std::vector<std::string>& argv, const char* out = "/dev/null") {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<std::string> kGenerate = {TAVROLIN_EXE, "generate", "--name", "Count", "--type", "Long",
                                            "--init", "0"};

void Measure(benchmark::State& state, const std::vector<std::string>& argv) {
    for (auto _ : state) benchmark::DoNotOptimize(Run(argv));
}

void ProcessThatDoesNothing(benchmark::State& state) { Measure(state, {"/bin/true"}); }

void CopyOfTheGeneratedBytes(benchmark::State& state) {
    const std::string text = (std::filesystem::temp_directory_path() / "tavrolin-start-bench.txt").string();
    if (Run(kGenerate, text.c_str()) != 0) state.SkipWithError("tavrolin generate failed");
    Measure(state, {"/bin/cat", text});
    std::filesystem::remove(text);
}

void Version(benchmark::State& state) { Measure(state, {TAVROLIN_EXE, "--version"}); }

void Generate(benchmark::State& state) { Measure(state, kGenerate); }

// Loads the window library and starts Qt offscreen, then fails on the missing project.
void WindowCommandStart(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Measure(state, {TAVROLIN_EXE, "dialog", "/nonexistent/Library.vbp"});
}

BENCHMARK(ProcessThatDoesNothing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CopyOfTheGeneratedBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Version)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Generate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WindowCommandStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
