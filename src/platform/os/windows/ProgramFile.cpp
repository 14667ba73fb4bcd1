#include "platform/os/ProgramFile.h"

#include "platform/os/Files.h"
#include "platform/os/UserFolders.h"
#include "platform/os/windows/SystemError.h"
#include "platform/os/windows/WidePath.h"

#include "base/PathText.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <windows.h>

namespace tavrolin {

// The file of the module this code is linked into: the program, or the add-in's DLL in the IDE's
// process, so that the add-in's history lives beside the DLL.
std::filesystem::path ProgramFilePath() {
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&ProgramFilePath), &module))
        ThrowSystemError("the program file", "Cannot resolve", ::GetLastError());
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) ThrowSystemError("the program file", "Cannot resolve", ::GetLastError());
        if (n < name.size()) {
            name.resize(n);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

std::filesystem::path ProgramFolder() { return ProgramFilePath().parent_path(); }

std::string ProgramName() { return PathToUtf8(ProgramFilePath().stem()); }

std::filesystem::path IniFileBeside(const std::filesystem::path& folder, const std::string& name) {
    return folder / PathFromUtf8(name + ".INI");
}

// Nothing is installed for the system in the POSIX sense: a folder the user may write is theirs.
bool InstalledForTheSystem(const std::filesystem::path&) { return false; }

std::filesystem::path DefaultHistoryFile(const std::filesystem::path& program, bool programFolderWritable) {
    const std::string name = PathToUtf8(program.stem());
    return IniFileBeside(programFolderWritable ? program.parent_path() : XdgFolder(nullptr, {}), name);
}

namespace {

// Whether a file can be made in `folder`: the folder's access rules decide, which its attributes
// do not show. The probe deletes itself when closed.
bool FolderWritable(const std::filesystem::path& folder) {
    const std::wstring probe = SystemPath(folder / ("~tvw" + std::to_string(::GetCurrentProcessId()) + ".tmp"));
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

}  // namespace

std::filesystem::path HistoryFilePath() {
    if (const wchar_t* chosen = ::_wgetenv(L"TAVROLIN_HISTORY"); chosen != nullptr && *chosen != L'\0')
        return std::filesystem::path(chosen);
    const std::filesystem::path program = ProgramFilePath();
    return DefaultHistoryFile(program, FolderWritable(program.parent_path()));
}

void PrepareHistoryFolder(const std::filesystem::path& historyFile) {
    const std::filesystem::path folder = XdgFolder(nullptr, {});
    if (historyFile.parent_path() != folder) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) ThrowFileError(folder, "Cannot create", 0, error.message());
}

}  // namespace tavrolin
