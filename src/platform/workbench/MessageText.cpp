#include "platform/workbench/MessageText.h"

#include "base/TextHelpers.h"

namespace tavrolin::workbench {

namespace {

// Room for a sentence or two around names already shortened.
constexpr std::size_t kMessageLength = 6 * kMessageNameLength;

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString ShownName(std::u16string_view name) { return ToQString(ShortenedForMessage(name)); }

QString ShownFileName(const std::filesystem::path& path) {
    const QString name = QString::fromStdString(path.filename().string());
    return ShownName(std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size())));
}

QString ShownMessage(std::u16string_view text) { return ToQString(ShortenedForMessage(text, kMessageLength)); }

}  // namespace tavrolin::workbench
