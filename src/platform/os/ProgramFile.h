#pragma once

#include <filesystem>
#include <string>

namespace tavrolin {

// The running executable, resolved through /proc/self/exe (on Windows the module holding this code: the program, or the add-in DLL). Throws VbError when it cannot be read.
std::filesystem::path ProgramFilePath();

// The folder that holds the program file.
std::filesystem::path ProgramFolder();

// The program file's name without its extension ("tavrolin").
std::string ProgramName();

// `<folder>/<name>.INI`, with exactly one separator between folder and name.
std::filesystem::path IniFileBeside(const std::filesystem::path& folder, const std::string& name);

// Whether `program` (an absolute path) lies in a folder of programs installed for the whole
// system: under /usr (so also /usr/local), /opt, /bin or /sbin.
bool InstalledForTheSystem(const std::filesystem::path& program);

// Where the history file lives when TAVROLIN_HISTORY does not name one: beside the program file
// when the user may write to its folder (a program kept in a folder of its own) and it is not
// installed for the system (where root may write, but a package owns the folder), otherwise in
// the user's data folder, $XDG_DATA_HOME/tavrolin (default ~/.local/share/tavrolin). The file is
// named after the program: `<name>.INI`.
std::filesystem::path DefaultHistoryFile(const std::filesystem::path& program, bool programFolderWritable);

// The history file: TAVROLIN_HISTORY when it is set and not empty, else DefaultHistoryFile.
std::filesystem::path HistoryFilePath();

// Creates the user's data folder when `historyFile` lives there and the folder is missing, so
// that the first save can write it. Any other folder is left alone. Throws VbError on failure.
void PrepareHistoryFolder(const std::filesystem::path& historyFile);

}  // namespace tavrolin
