#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrolin {

// The Windows folder (GetWindowsDirectoryW) on Windows; elsewhere the folder that stands for it:
// $XDG_CONFIG_HOME/tavrolin, or ~/.config/tavrolin when XDG_CONFIG_HOME is unset or not an
// absolute path. (Defined with the user's folders, per system.)
std::filesystem::path WindowsFolder();

// A bare file name lives in WindowsFolder(); a name with a folder is used as it is.
std::filesystem::path ProfileFilePath(std::string_view FileName);

// The private-profile functions on a Windows-1252 file with CR LF lines. Texts cross in the
// ANSI code page.
//
// Copies the value of KeyName in AppName, or Default (without its trailing blanks) when the file,
// the section or the key is missing, into ReturnedString, at most Size - 1 bytes followed by a
// NUL; returns the number of bytes copied before the NUL.
std::uint32_t GetPrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view Default,
                                       char* ReturnedString, std::uint32_t Size, std::string_view FileName);

// The key names of section AppName, in the file's order (GetPrivateProfileStringA with no key
// name); empty when the file or the section is missing or cannot be read.
std::vector<std::string> GetPrivateProfileKeyNames(std::string_view AppName, std::string_view FileName);

// Whether KeyName is present in AppName, whatever its value; nothing when the file exists but
// cannot be read.
std::optional<bool> IsPrivateProfileKeyPresent(std::string_view AppName, std::string_view KeyName,
                                               std::string_view FileName);

// Why the file cannot be used, naming it ("… not a regular file", "… Permission denied"), when it
// exists and cannot be opened for reading; nothing for a missing or readable file.
std::optional<std::u16string> ProfileFileProblem(std::string_view FileName);

// Sets KeyName in AppName to String, creating the file, its folder and the section when missing
// and keeping every other line; the file is replaced atomically. Returns false, changing
// nothing, when the file cannot be read or written or when the entry holds a line break, a
// section name holds "]" or a key name "=".
bool WritePrivateProfileStringA(std::string_view AppName, std::string_view KeyName, std::string_view String,
                                std::string_view FileName);

// Removes KeyName's lines from AppName, keeping every other line (the section header too); the
// file is replaced atomically, and left untouched when the key is not there. True when the key
// is gone (or never was); false, changing nothing, when the file cannot be read or written.
bool DeletePrivateProfileKey(std::string_view AppName, std::string_view KeyName, std::string_view FileName);

}  // namespace tavrolin
