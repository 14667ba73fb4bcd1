/*
 * Converts the editor settings between the profile file and an EditorSettings value, and lays the
 * chosen colours over a given set. Reading and writing go through the same keys and the same table
 * of text kinds, so a kind added there is both read and stored. Text that does not parse leaves
 * the setting at its default instead of raising an error.
 */
#include "platform/workbench/EditorSettings.h"

#include "base/AnsiCodePage.h"
#include "platform/os/PrivateProfile.h"

#include <charconv>
#include <string>

namespace tavrolin::workbench {

namespace {

constexpr std::string_view kFile = "workbench.ini";
constexpr std::string_view kSection = "Editor";
constexpr std::string_view kFontName = "FontName";
constexpr std::string_view kFontSize = "FontSize";
constexpr std::string_view kPrettyListing = "PrettyListing";

std::string Value(std::string_view key) {
    char buffer[256] = {};
    const std::uint32_t length = GetPrivateProfileStringA(kSection, key, "", buffer, sizeof buffer, kFile);
    return std::string(buffer, length);
}

}  // namespace

// Each row names its kind, so row order affects the listing but not which colour is set. The keys
// are what saved files contain; renaming one loses the colour stored under it.
const std::array<TextKindName, kTextKinds> kTextKindNames = {{
    {TextKind::Normal, "NormalText", "Normal text"},
    {TextKind::Keyword, "KeywordText", "Keyword"},
    {TextKind::Comment, "CommentText", "Comment"},
    {TextKind::String, "StringText", "String"},
    {TextKind::Identifier, "IdentifierText", "Identifier"},
    {TextKind::Selection, "SelectionBack", "Selection"},
    {TextKind::CurrentLine, "CurrentLineBack", "Current line"},
    {TextKind::Bookmark, "BookmarkBack", "Bookmark"},
}};

// name() gives `#ff8000` for red 255, green 128, blue 0; without the hash and in capitals that is
// `FF8000`. Alpha is not kept.
QString ColourText(const QColor& colour) { return colour.name(QColor::HexRgb).mid(1).toUpper(); }

std::optional<QColor> ColourFromText(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so `12G456` is refused here
    // although its start parses.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // `FF8000` splits into 255, 128 and 0.
    return QColor(static_cast<int>(value >> 16), static_cast<int>((value >> 8) & 0xFF), static_cast<int>(value & 0xFF));
}

EditorSettings ReadEditorSettings() {
    EditorSettings settings;
    settings.fontName = QString::fromStdU16String(DecodeAnsi(Value(kFontName))).trimmed();
    const std::string size = Value(kFontSize);
    int points = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), points);
    // The whole value must be a number from 6 to 72; `12pt` or `100` leaves the size at 0.
    if (error == std::errc() && end == size.data() + size.size() && points >= 6 && points <= 72) settings.fontSize = points;
    // Anything but `0` counts as on.
    settings.prettyListing = Value(kPrettyListing) != "0";
    for (const TextKindName& name : kTextKindNames) settings.Colour(name.kind) = ColourFromText(Value(name.key));
    return settings;
}

// After the first failed write the && skips the rest, and values written before it stay in the
// file.
bool WriteEditorSettings(const EditorSettings& settings) {
    bool written = WritePrivateProfileStringA(kSection, kFontName, EncodeAnsi(settings.fontName.toStdU16String()), kFile);
    written = written && WritePrivateProfileStringA(kSection, kFontSize,
                                                    settings.fontSize > 0 ? std::to_string(settings.fontSize) : "", kFile);
    written = written && WritePrivateProfileStringA(kSection, kPrettyListing, settings.prettyListing ? "1" : "0", kFile);
    for (const TextKindName& name : kTextKindNames) {
        const std::optional<QColor>& colour = settings.Colour(name.kind);
        written = written && WritePrivateProfileStringA(kSection, name.key,
                                                        colour ? ColourText(*colour).toStdString() : "", kFile);
    }
    return written;
}

CodeColours WithSettings(CodeColours colours, const EditorSettings& settings) {
    const auto take = [&](TextKind kind, QColor& into) {
        if (const std::optional<QColor>& chosen = settings.Colour(kind)) into = *chosen;
    };
    take(TextKind::Normal, colours.text);
    // Identifiers take the normal text colour unless they have their own. This must stand after
    // Normal is taken and before Identifier is, or the choice of one would be lost.
    colours.identifier = colours.text;
    take(TextKind::Keyword, colours.keyword);
    take(TextKind::Comment, colours.comment);
    take(TextKind::String, colours.string);
    take(TextKind::Identifier, colours.identifier);
    take(TextKind::Selection, colours.selection);
    take(TextKind::CurrentLine, colours.currentLine);
    take(TextKind::Bookmark, colours.bookmark);
    return colours;
}

}  // namespace tavrolin::workbench
