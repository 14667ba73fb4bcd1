#include "platform/workbench/WindowPlacement.h"

#include "platform/os/PrivateProfile.h"

#include <QByteArray>
#include <QMainWindow>

#include <vector>

namespace tavrolin::workbench {

namespace {

constexpr char kFile[] = "workbench.ini";
constexpr char kSection[] = "Window";

QByteArray Read(const char* key) {
    std::vector<char> value(16384);
    const std::uint32_t size =
        GetPrivateProfileStringA(kSection, key, "", value.data(), static_cast<std::uint32_t>(value.size()), kFile);
    return QByteArray::fromBase64(QByteArray(value.data(), static_cast<qsizetype>(size)));
}

void Write(const char* key, const QByteArray& bytes) {
    const QByteArray text = bytes.toBase64();
    WritePrivateProfileStringA(kSection, key, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                               kFile);
}

}  // namespace

void RestoreWindowPlacement(QMainWindow& window) {
    window.restoreGeometry(Read("Geometry"));
    window.restoreState(Read("State"));
}

void SaveWindowPlacement(const QMainWindow& window) {
    Write("Geometry", window.saveGeometry());
    Write("State", window.saveState());
}

}  // namespace tavrolin::workbench
