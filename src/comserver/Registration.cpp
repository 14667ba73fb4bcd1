#include "comserver/Registration.h"

#include "Tavrolin_h.h"

#include "platform/com/ComError.h"
#include "platform/os/ProgramFile.h"

#include <array>
#include <string>

namespace tavrolin::comserver {

namespace {

constexpr wchar_t kClasses[] = L"Software\\Classes\\";
constexpr wchar_t kProgId[] = L"Tavrolin.Connect";
constexpr wchar_t kDescription[] = L"Tavrolin";
#ifdef _WIN64
constexpr wchar_t kTypeLibPlatform[] = L"win64";
#else
constexpr wchar_t kTypeLibPlatform[] = L"win32";
#endif

std::wstring GuidText(REFGUID guid) {
    std::array<wchar_t, 40> text{};
    ::StringFromGUID2(guid, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// An open registry key, closed when it goes.
class Key {
public:
    // Creates or opens HKLM\Software\Classes\<path> for writing.
    explicit Key(const std::wstring& path) {
        const LSTATUS status = ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, (kClasses + path).c_str(), 0, nullptr, 0,
                                                 KEY_WRITE, nullptr, &key_, nullptr);
        com::ThrowIfFailed(HRESULT_FROM_WIN32(status), "RegCreateKeyExW");
    }
    ~Key() { ::RegCloseKey(key_); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    // The value `name` (nullptr: the key's default value) as a string.
    void Set(const wchar_t* name, const std::wstring& value) {
        const LSTATUS status = ::RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        com::ThrowIfFailed(HRESULT_FROM_WIN32(status), "RegSetValueExW");
    }

private:
    HKEY key_ = nullptr;
};

void SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) { Key(path).Set(name, value); }

// The default value of HKLM\Software\Classes\<path>, empty when there is none.
std::wstring DefaultValue(const std::wstring& path) {
    std::array<wchar_t, 64> text{};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, (kClasses + path).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, text.data(),
                       &size) != ERROR_SUCCESS)
        return {};
    return text.data();
}

HRESULT DeleteTree(const std::wstring& path) {
    const LSTATUS status = ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, (kClasses + path).c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return S_OK;
    return HRESULT_FROM_WIN32(status);
}

// Whether HKLM\Software\Classes\<path> has a subkey.
bool HasSubkeys(const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, (kClasses + path).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD subkeys = 0;
    const LSTATUS status =
        ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS && subkeys > 0;
}

const std::wstring& ClassKey() {
    static const std::wstring key = L"CLSID\\" + GuidText(CLSID_Connect);
    return key;
}

const std::wstring& TypeLibKey() {
    static const std::wstring key = L"TypeLib\\" + GuidText(LIBID_TavrolinLib);
    return key;
}

}  // namespace

HRESULT RegisterServer() {
    try {
        const std::filesystem::path dll = ProgramFilePath();
        const std::wstring clsid = GuidText(CLSID_Connect);
        SetValue(kProgId, nullptr, kDescription);
        SetValue(std::wstring(kProgId) + L"\\CLSID", nullptr, clsid);
        SetValue(ClassKey(), nullptr, kProgId);
        SetValue(ClassKey() + L"\\ProgID", nullptr, kProgId);
        {
            Key server(ClassKey() + L"\\InprocServer32");
            server.Set(nullptr, dll.wstring());
            server.Set(L"ThreadingModel", L"Apartment");
        }
        SetValue(ClassKey() + L"\\TypeLib", nullptr, GuidText(LIBID_TavrolinLib));
        SetValue(TypeLibKey() + L"\\1.0", nullptr, L"Tavrolin add-in");
        SetValue(TypeLibKey() + L"\\1.0\\0\\" + kTypeLibPlatform, nullptr, dll.wstring());
        SetValue(TypeLibKey() + L"\\1.0\\FLAGS", nullptr, L"0");
        SetValue(TypeLibKey() + L"\\1.0\\HELPDIR", nullptr, dll.parent_path().wstring());
        return S_OK;
    } catch (...) {
        const HRESULT failed = com::ResultOf(CurrentError());
        UnregisterServer();
        return failed;
    }
}

HRESULT UnregisterServer() {
    HRESULT result = S_OK;
    const auto remove = [&](const std::wstring& path) {
        const HRESULT hr = DeleteTree(path);
        if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    };
    // Another program's class of the same ProgID is left alone.
    if (DefaultValue(std::wstring(kProgId) + L"\\CLSID") == GuidText(CLSID_Connect)) remove(kProgId);
    remove(ClassKey());
    // A 64-bit Windows keeps TypeLib in the part of the registry that both views share: the library
    // goes only when the DLL of the other width has no key of its own under it.
    remove(TypeLibKey() + L"\\1.0\\0\\" + kTypeLibPlatform);
    if (!HasSubkeys(TypeLibKey() + L"\\1.0\\0")) remove(TypeLibKey());
    return result;
}

}  // namespace tavrolin::comserver
