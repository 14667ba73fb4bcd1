#pragma once

#include <filesystem>
#include <string>

namespace tavrolin {

// The running executable, resolved through /proc/self/exe. Throws VbError when it cannot be read.
std::filesystem::path ProgramFilePath();

// The folder that holds the program file.
std::filesystem::path ProgramFolder();

// The program file's name without its extension ("tavrolin").
std::string ProgramName();

// `<folder>/<name>.INI`, with exactly one separator between folder and name.
std::filesystem::path IniFileBeside(const std::filesystem::path& folder, const std::string& name);

// The history file: TAVROLIN_HISTORY when it is set and not empty, else the INI file named
// after the program beside the program file.
std::filesystem::path HistoryFilePath();

}  // namespace tavrolin
