#pragma once

// Runs a program in a child process with extra environment variables, an optional file size
// limit and the fault library preloaded, and gives back its exit status and output.

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tavrolin::testing {

struct ChildResult {
    int status = -1;  // the exit status, or minus the signal that ended the child
    std::string out;
    std::string err;
};

struct ChildOptions {
    std::map<std::string, std::string> environment;  // added to (or replacing in) ours
    std::optional<rlim_t> fileSizeLimit;              // RLIMIT_FSIZE, with SIGXFSZ as a shell leaves it
    std::optional<rlim_t> memoryLimit;                // RLIMIT_AS
    std::filesystem::path workingFolder;
    std::optional<uid_t> user;                        // run as this user and group, without other groups
    unsigned timeoutSeconds = 60;                     // then SIGALRM ends the child
    std::function<void(pid_t)> started;               // called with the child's id once it runs
};

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ChildResult RunChild(const std::vector<std::string>& argv, const ChildOptions& options = {}) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [key, value] : options.environment) env[key] = value;
    std::vector<std::string> envText;
    for (const auto& [key, value] : env) envText.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);

    // What the child says when it cannot start, made here: the child may only make async-signal-safe calls.
    const std::string cannotRun = "child process: cannot run " + argv.at(0) + ": errno ";
    const std::string cannotBecome = "child process: cannot become user " +
                                     (options.user ? std::to_string(*options.user) : std::string()) + ": errno ";

    // Pipes, not files, take the output: a file size limit must not cut the messages short.
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here: tests may run children from several threads.
        if (::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) ::_exit(126);
        ::close(0);
        if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ::_exit(126);
        if (options.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.memoryLimit) {
            const rlimit limit{*options.memoryLimit, *options.memoryLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        // The reason on standard error: errno in digits, as strerror may not be called here.
        const auto fail = [](const std::string& message, int status) {
            const int error = errno;
            char digits[16];
            int at = sizeof digits;
            digits[--at] = '\n';
            for (int n = error; at > 0 && (n > 0 || at == sizeof digits - 1); n /= 10) digits[--at] = static_cast<char>('0' + n % 10);
            (void)!::write(2, message.data(), message.size());
            (void)!::write(2, digits + at, sizeof digits - static_cast<std::size_t>(at));
            ::_exit(status);
        };
        if (options.user && (::setgroups(0, nullptr) != 0 || ::setgid(*options.user) != 0 || ::setuid(*options.user) != 0))
            fail(cannotBecome, 126);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::alarm(options.timeoutSeconds);  // kept across exec
        ::execve(argp[0], argp.data(), envp.data());
        fail(cannotRun, 127);
    }
    ::close(out[1]);
    ::close(err[1]);
    if (pid > 0 && options.started) options.started(pid);
    ChildResult result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, -1) >= 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return result;
}

// The program (or library) `program` placed in a folder of its own that every user may enter,
// so that a child run as another user can start it wherever the checkout is (also in a folder
// only its owner may enter). Removed with the object.
class ProgramForEveryone {
public:
    explicit ProgramForEveryone(const std::filesystem::path& program) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-program-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        std::error_code error;
        const std::filesystem::path copy = folder_ / program.filename();
        if (std::filesystem::copy_file(program, copy, error) && ::chmod(folder_.c_str(), 0755) == 0 &&
            ::chmod(copy.c_str(), 0755) == 0)
            path_ = copy;
    }
    ProgramForEveryone(const ProgramForEveryone&) = delete;
    ProgramForEveryone& operator=(const ProgramForEveryone&) = delete;
    ~ProgramForEveryone() {
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }
    // Empty when it could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path path_;
};

// The fault library as LD_PRELOAD can name it: that list is split at spaces and colons, so from a
// checkout whose path holds one, a copy in a temporary folder (made once, removed at exit).
inline std::string PreloadableFaultLibrary() {
    static const std::string path = TAVROLIN_FAULTFS;
    if (path.find_first_of(" :") == std::string::npos) return path;
    static const ProgramForEveryone copy(path);
    return copy.Path().string();
}

// The environment that runs a child under the fault library (see FaultFs.cpp): `fault` in `folder`.
inline std::map<std::string, std::string> FaultEnvironment(const std::string& fault,
                                                           const std::filesystem::path& folder) {
    std::string asan = "verify_asan_link_order=0";
    if (const char* old = std::getenv("ASAN_OPTIONS"); old && *old) asan = std::string(old) + ":" + asan;
    return {{"LD_PRELOAD", PreloadableFaultLibrary()},
            {"TAVROLIN_FAULT", fault},
            {"TAVROLIN_FAULT_DIR", folder.string()},
            {"ASAN_OPTIONS", asan}};
}

// Every file of a folder (names to bytes), to tell that a failed write left it as it was.
inline std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        contents[entry.path().filename().string()] = entry.is_regular_file() ? ReadWhole(entry.path()) : "<dir>";
    return contents;
}

}  // namespace tavrolin::testing
