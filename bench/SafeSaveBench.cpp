// What the safe replace of a file costs over writing the same bytes plainly: the lock, the
// changed-on-disk check, the temporary file with the owner and mode kept, fsync and rename.
// The physical limit is a plain write of the same bytes followed by fsync (a replace that
// survives a crash cannot do with less); a plain write without fsync is shown beside it.

#include "platform/os/FileLock.h"
#include "platform/os/FileStamp.h"
#include "platform/os/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("tavrolin-safesave-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("tavrolin-safesave-bench-" + std::to_string(::getpid()))); });
        return dir;
    }();
    return folder;
}

std::string Bytes(std::int64_t size) { return std::string(static_cast<std::size_t>(size), 'x'); }

void PlainWrite(const fs::path& path, const std::string& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    while (done < bytes.size()) done += static_cast<std::size_t>(::write(fd, bytes.data() + done, bytes.size() - done));
    if (sync) ::fsync(fd);
    ::close(fd);
}

void PlainWriteAndFsync(benchmark::State& state) {
    const std::string bytes = Bytes(state.range(0));
    const fs::path path = Folder() / "plain-sync.cls";
    for (auto _ : state) PlainWrite(path, bytes, true);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void PlainWriteNoFsync(benchmark::State& state) {
    const std::string bytes = Bytes(state.range(0));
    const fs::path path = Folder() / "plain.cls";
    for (auto _ : state) PlainWrite(path, bytes, false);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// As a module or the history is saved: under the lock, checked against the stamp of the read.
void SafeReplace(benchmark::State& state) {
    const std::string bytes = Bytes(state.range(0));
    const fs::path path = Folder() / "safe.cls";
    tavrolin::FileStamp stamp = tavrolin::ReplaceFileAtomically(path, bytes);
    for (auto _ : state) {
        const tavrolin::FileLock lock(path);
        stamp = tavrolin::ReplaceFileAtomically(path, bytes, &stamp);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The parts on their own.
void LockAndStamp(benchmark::State& state) {
    const fs::path path = Folder() / "safe.cls";
    tavrolin::ReplaceFileAtomically(path, "x");
    for (auto _ : state) {
        const tavrolin::FileLock lock(path);
        benchmark::DoNotOptimize(tavrolin::StampOf(path));
    }
}

}  // namespace

BENCHMARK(PlainWriteAndFsync)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(SafeReplace)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWriteNoFsync)->Arg(1 << 10)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(LockAndStamp)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
