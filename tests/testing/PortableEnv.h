#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tavrolin::testing {

// Sets (or with null, removes) an environment variable of this process.
inline void SetEnv(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");
#else
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
#endif
}

// A new empty folder under the system's temporary folder.
inline std::filesystem::path MakeTemporaryFolder(const std::string& prefix = "tavrolin-test-") {
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
            (prefix + std::to_string(now) + "-" + std::to_string(count++));
        if (std::filesystem::create_directory(folder)) return folder;
    }
}

}  // namespace tavrolin::testing
