#pragma once

#include "platform/workbench/CodeColours.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace tavrolin::workbench {

// The kinds of text whose colour the user may choose.
enum class TextKind { Normal, Keyword, Comment, String, Identifier, Selection, CurrentLine, Bookmark };
inline constexpr std::size_t kTextKinds = 8;

struct TextKindName {
    TextKind kind;
    std::string_view key;  // its key in the [Editor] section
    const char* label;     // as the Options dialog shows it
};
// Every kind, in the order the Options dialog lists them.
extern const std::array<TextKindName, kTextKinds> kTextKindNames;

// What Tools > Options sets for code windows. A colour left unset, an empty font name and a size
// of 0 follow the system (see CodeColours).
struct EditorSettings {
    QString fontName;
    int fontSize = 0;
    std::array<std::optional<QColor>, kTextKinds> colours{};
    bool prettyListing = true;

    std::optional<QColor>& Colour(TextKind kind) { return colours[static_cast<std::size_t>(kind)]; }
    const std::optional<QColor>& Colour(TextKind kind) const { return colours[static_cast<std::size_t>(kind)]; }
    bool operator==(const EditorSettings&) const = default;
};

// The settings in the [Editor] section of workbench.ini; a value that cannot be read is left to
// the system.
EditorSettings ReadEditorSettings();
// Writes them there, keeping every other section; false when the file cannot be written.
bool WriteEditorSettings(const EditorSettings& settings);

// The colours chosen, over those of the system.
CodeColours WithSettings(CodeColours colours, const EditorSettings& settings);

// A colour as the file keeps it (RRGGBB in hexadecimal), and back; nothing for anything else.
QString ColourText(const QColor& colour);
std::optional<QColor> ColourFromText(std::string_view text);

}  // namespace tavrolin::workbench
