#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "PortableEnv.h"

namespace tavrolin::testing {

// A fresh folder for the life of the object, named by an environment variable (the folder
// itself, or an entry in it); the variable's old value comes back after.
class ScopedEnvFolder {
public:
    explicit ScopedEnvFolder(const char* variable, const std::string& entry = {}) : variable_(variable) {
        if (const char* old = std::getenv(variable)) saved_ = old;
        root_ = MakeTemporaryFolder();
        path_ = entry.empty() ? root_ : root_ / entry;
        SetEnv(variable, path_.string().c_str());
    }
    ScopedEnvFolder(const ScopedEnvFolder&) = delete;
    ScopedEnvFolder& operator=(const ScopedEnvFolder&) = delete;
    ~ScopedEnvFolder() {
        SetEnv(variable_.c_str(), saved_ ? saved_->c_str() : nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& Root() const { return root_; }
    // What the variable names.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::string variable_;
    std::filesystem::path root_;
    std::filesystem::path path_;
    std::optional<std::string> saved_;
};

// XDG_CONFIG_HOME (APPDATA on Windows, and WINDIR, the Windows folder, as the same folder);
// Folder() is where a bare profile file name lives.
class ScopedConfigHome : public ScopedEnvFolder {
public:
#ifdef _WIN32
    ScopedConfigHome() : ScopedEnvFolder("APPDATA") {
        if (const char* old = std::getenv("WINDIR")) windows_ = old;
        SetEnv("WINDIR", Folder().string().c_str());
    }
    ~ScopedConfigHome() { SetEnv("WINDIR", windows_ ? windows_->c_str() : nullptr); }
    std::filesystem::path Folder() const { return Root() / "Tavrolin"; }

private:
    std::optional<std::string> windows_;
#else
    ScopedConfigHome() : ScopedEnvFolder("XDG_CONFIG_HOME") {}
    std::filesystem::path Folder() const { return Root() / "tavrolin"; }
#endif
};

// TAVROLIN_HISTORY, naming a file that does not exist yet.
class ScopedHistoryFile : public ScopedEnvFolder {
public:
    ScopedHistoryFile() : ScopedEnvFolder("TAVROLIN_HISTORY", "tavrolin.INI") {}
};

}  // namespace tavrolin::testing
