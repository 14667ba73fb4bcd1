#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace tavrolin::testing {

// A fresh folder as XDG_CONFIG_HOME for the life of the object; the old value comes back after.
class ScopedConfigHome {
public:
    ScopedConfigHome() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        std::string pattern = (std::filesystem::temp_directory_path() / "tavrolin-config-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;
    ~ScopedConfigHome() {
        if (saved_) ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::filesystem::path& Root() const { return root_; }
    // Where a bare profile file name lives.
    std::filesystem::path Folder() const { return root_ / "tavrolin"; }

private:
    std::filesystem::path root_;
    std::optional<std::string> saved_;
};

}  // namespace tavrolin::testing
