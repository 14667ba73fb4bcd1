#pragma once

#include "base/AnsiCodePage.h"
#include "platform/os/Files.h"
#include "platform/vbhost/FileComponent.h"
#include "platform/vbhost/ProcedureIndex.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tavrolin::vbhost::testing {

inline std::filesystem::path FixturePath(const std::string& name) {
    return std::filesystem::path(TAVROLIN_TEST_DATA) / "vbhost" / name;
}

// A fresh folder per test, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("tavrolin-vbhost-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

    // Copies a fixture (file or folder) into the scratch folder.
    std::filesystem::path Copy(const std::string& name) const {
        const auto target = path_ / name;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy(FixturePath(name), target, std::filesystem::copy_options::recursive);
        return target;
    }
    // Writes a module file from text with \n turned into CR LF.
    std::filesystem::path Write(const std::string& name, const std::u16string& text) const {
        std::u16string crlf;
        for (char16_t c : text) {
            if (c == u'\n') crlf += u'\r';
            crlf += c;
        }
        const auto target = path_ / name;
        std::ofstream(target, std::ios::binary) << EncodeAnsi(crlf);
        return target;
    }

private:
    std::filesystem::path path_;
};

// The fewest header lines a module file of `name`'s kind has: a standard module its VB_Name,
// every other kind a VERSION line before it.
inline std::u16string ModuleHeader(const std::string& name, const std::u16string& vbName) {
    const std::string extension = std::filesystem::path(name).extension().string();
    const std::u16string attribute = u"Attribute VB_Name = \"" + vbName + u"\"\n";
    if (extension == ".bas") return attribute;
    return (extension == ".cls" ? u"VERSION 1.0 CLASS\n" : u"VERSION 5.00\n") + attribute;
}

// A module loaded from a text written into a scratch folder; a text without a header of its own
// gets the fewest header lines, named after the file.
inline std::shared_ptr<FileComponent> ModuleFromText(const ScratchFolder& folder, const std::u16string& text,
                                                     const std::string& name = "Module.cls") {
    const bool headed = text.starts_with(u"VERSION") || text.starts_with(u"Attribute VB_Name");
    const std::string stem = std::filesystem::path(name).stem().string();
    return FileComponent::LoadModule(
        folder.Write(name, headed ? text : ModuleHeader(name, std::u16string(stem.begin(), stem.end())) + text));
}

// The index in one line: declaration lines, then each procedure's name/kind and its lines
// (block start, heading, heading end, End, block end).
inline std::string Describe(const ProcedureIndex& index) {
    std::string text = "decl " + std::to_string(index.DeclarationLines()) + ":";
    for (const Procedure& p : index.Procedures())
        text += " " + std::string(index.NameOf(p)) + "/" + std::to_string(p.kind) + " " +
                std::to_string(p.blockStart) + "-" + std::to_string(p.headingLine) + "-" +
                std::to_string(p.headingLastLine) + "-" + std::to_string(p.endLine) + "-" + std::to_string(p.blockEnd);
    return text;
}

}  // namespace tavrolin::vbhost::testing
