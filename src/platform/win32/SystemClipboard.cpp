#include "platform/win32/SystemClipboard.h"

#include "base/VbError.h"
#include "platform/win32/ModuleInstance.h"

#include <cstring>
#include <string>

namespace tavrolin::win32 {
namespace {

constexpr int OpenTries = 20;
constexpr DWORD OpenRetryMs = 25;

// Closes the clipboard when it goes.
struct OpenClipboardScope {
    ~OpenClipboardScope() { CloseClipboard(); }
};

// A movable global block holding `size` bytes of `data`, or null.
HGLOBAL GlobalCopy(const void* data, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* bytes = GlobalLock(block);
    if (!bytes) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, data, size);
    GlobalUnlock(block);
    return block;
}

// Hands the block to the clipboard, which owns it from then on; false when it refused it.
bool Put(UINT format, HGLOBAL block) {
    if (!block) return false;
    if (SetClipboardData(format, block)) return true;
    GlobalFree(block);
    return false;
}

// The text in the ANSI code page, with its terminating zero.
std::string AnsiText(const std::u16string& text) {
    const auto* wide = reinterpret_cast<const wchar_t*>(text.c_str());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string(1, '\0');
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

}  // namespace

// The clipboard's owner must be a window: a message-only one.
SystemClipboard::SystemClipboard()
    : owner_(CreateWindowExW(0, L"STATIC", L"Tavrolin clipboard", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             ModuleInstance(), nullptr)) {}

SystemClipboard::~SystemClipboard() {
    if (owner_) DestroyWindow(owner_);
}

void SystemClipboard::OpenEmpty() {
    if (!owner_) throw StandardError(vberr::CantOpenClipboard);
    bool opened = false;
    for (int attempt = 0; attempt < OpenTries && !opened; ++attempt) {
        if (attempt) Sleep(OpenRetryMs);
        opened = OpenClipboard(owner_) != 0;
    }
    if (!opened) throw StandardError(vberr::CantOpenClipboard);
    if (!EmptyClipboard()) {
        CloseClipboard();
        throw StandardError(vberr::CantEmptyClipboard);
    }
}

void SystemClipboard::Clear() {
    OpenEmpty();
    CloseClipboard();
}

void SystemClipboard::SetText(const std::u16string& text) {
    OpenEmpty();
    const OpenClipboardScope close;
    const std::string ansi = AnsiText(text);
    if (!Put(CF_UNICODETEXT, GlobalCopy(text.c_str(), (text.size() + 1) * sizeof(char16_t))) ||
        !Put(CF_TEXT, GlobalCopy(ansi.data(), ansi.size())))
        throw VbError(vberr::CantOpenClipboard, u"Can't open Clipboard: the text could not be put on it");
}

}  // namespace tavrolin::win32
