#pragma once

#include <QString>

#include <filesystem>
#include <string_view>

namespace tavrolin::workbench {

// Names and error texts as the workbench's labels and message boxes show them, shortened (see
// ShortenedForMessage), so that a huge path in a project never makes a huge window.
QString ShownName(std::u16string_view name);
QString ShownFileName(const std::filesystem::path& path);
// A whole message, the names in it shortened or not: its start and its end are kept.
QString ShownMessage(std::u16string_view text);

}  // namespace tavrolin::workbench
