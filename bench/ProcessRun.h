#pragma once

// Whole-process runs for the process benchmarks: time and peak memory of one command.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tavrolin::bench {

namespace fs = std::filesystem;

struct Sample {
    double seconds = 0;
    long peakKb = 0;
};

// Runs the command (argv[0] searched on PATH), its output thrown away; exits on failure.
inline Sample Run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::FILE* null = std::fopen("/dev/null", "w");
        if (null) ::dup2(::fileno(null), STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed (status %d): %s\n", status, command[0].c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

inline std::vector<std::string> Shell(const std::string& script) { return {"sh", "-c", script}; }

inline std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The options every process benchmark takes: --exe PATH (the program built beside it by
// default), --runs N, --folder DIR (under which a folder `name`-PID is made for the run's files).
struct ProcessBenchOptions {
    std::string exe;
    int runs = 1;
    fs::path folder;
};

inline ProcessBenchOptions ParseProcessBenchOptions(int argc, char** argv, int runs, const std::string& name) {
#ifdef TAVROLIN_EXE
    std::string exe = TAVROLIN_EXE;
#else
    std::string exe = "tavrolin";
#endif
    const std::string own = name + "-" + std::to_string(::getpid());
    ProcessBenchOptions options{std::move(exe), runs, fs::temp_directory_path() / own};
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--exe") == 0) options.exe = argv[i + 1];
        else if (std::strcmp(argv[i], "--runs") == 0) options.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--folder") == 0) options.folder = fs::path(argv[i + 1]) / own;
    }
    return options;
}

}  // namespace tavrolin::bench
