/*
 * Points the history variable at a not yet created file in a new temporary folder, then restores
 * the environment and deletes the folder on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace tavrolin::testing {

// TAVROLIN_HISTORY names a file in a fresh folder for the life of the object.
class ScopedHistoryFile {
public:
    ScopedHistoryFile() {
        if (const char* old = std::getenv("TAVROLIN_HISTORY")) saved_ = old;
        // mkdtemp overwrites the six X's in place, so the pattern needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-history-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        ::setenv("TAVROLIN_HISTORY", Path().c_str(), 1);
    }
    ScopedHistoryFile(const ScopedHistoryFile&) = delete;
    ScopedHistoryFile& operator=(const ScopedHistoryFile&) = delete;
    ~ScopedHistoryFile() {
        // An optional tells a variable that was unset from one set to an empty string, so each
        // state is restored exactly.
        if (saved_) ::setenv("TAVROLIN_HISTORY", saved_->c_str(), 1);
        else ::unsetenv("TAVROLIN_HISTORY");
        std::error_code ignored;
        // The error_code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::filesystem::path Path() const { return folder_ / "tavrolin.INI"; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> saved_;
};

}  // namespace tavrolin::testing
