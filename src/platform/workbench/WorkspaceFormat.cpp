/*
 * Converts between workspace lines and window places, and merges new places into old text. Parsing
 * is strict: one bad field rejects the whole line, and the result is empty instead of partial.
 * MergedWorkspace relies on both directions, parsing each old line to find its component and
 * formatting the entry that replaces it.
 */
#include "platform/workbench/WorkspaceFormat.h"

#include "base/TextHelpers.h"

#include <charconv>
#include <set>

namespace tavrolin::workbench {

namespace {

constexpr std::size_t kFields = 5;  // left, top, right, bottom, state

std::u16string_view Trimmed(std::u16string_view text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts a whole decimal number with an optional minus sign; empty text, "12px" and values beyond
// 32 bits give nothing.
std::optional<std::int32_t> Number(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) {
        // Checked before the cast, which would cut U+0131 down to 0x31 and let it pass as the
        // digit 1.
        if (c > 0x7f) return std::nullopt;
        ascii += static_cast<char>(c);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
    return value;
}

// Empty text passes, as it is the state of a window shown as it is.
bool IsState(std::u16string_view text) {
    for (const char16_t c : text)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
    return true;
}

std::u16string Digits(std::int32_t value) {
    const std::string text = std::to_string(value);
    return {text.begin(), text.end()};
}

}  // namespace

// Opening changes only "C", to empty; a state such as "Z" already counts as open and stays.
void WindowPlace::SetOpen(bool open) {
    if (!open) state = u"C";
    else if (!Open()) state.clear();
}

std::optional<WorkspaceLine> ParseWorkspaceLine(std::u16string_view line) {
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return std::nullopt;
    WorkspaceLine parsed;
    parsed.name = Trimmed(line.substr(0, equals));
    if (!IsValidName(parsed.name, false, false)) return std::nullopt;
    std::vector<std::u16string_view> fields;
    std::u16string_view rest = line.substr(equals + 1);
    for (std::size_t comma; (comma = rest.find(u',')) != std::u16string_view::npos; rest.remove_prefix(comma + 1))
        fields.push_back(Trimmed(rest.substr(0, comma)));
    // The text after the last comma is a field even when empty, so "1, 2, 3, 4," has five fields
    // and an empty state.
    fields.push_back(Trimmed(rest));
    // Five fields give one window and ten give two; six reject the line.
    if (fields.empty() || fields.size() % kFields != 0) return std::nullopt;
    for (std::size_t at = 0; at < fields.size(); at += kFields) {
        WindowPlace place;
        std::int32_t* const numbers[] = {&place.left, &place.top, &place.right, &place.bottom};
        for (std::size_t k = 0; k < 4; ++k) {
            const auto value = Number(fields[at + k]);
            if (!value) return std::nullopt;
            *numbers[k] = *value;
        }
        if (!IsState(fields[at + 4])) return std::nullopt;
        place.state = fields[at + 4];
        parsed.windows.push_back(std::move(place));
    }
    return parsed;
}

// An empty state leaves the line ending in a comma and a space, which ParseWorkspaceLine reads
// back as the same empty state.
std::u16string FormatWorkspaceLine(const WorkspaceLine& line) {
    std::u16string text = line.name + u" =";
    bool first = true;
    for (const WindowPlace& place : line.windows) {
        text += first ? u" " : u", ";
        first = false;
        text += Digits(place.left) + u", " + Digits(place.top) + u", " + Digits(place.right) + u", " +
                Digits(place.bottom) + u", " + place.state;
    }
    return text;
}

std::vector<std::u16string> MergedWorkspace(const std::vector<std::u16string>& old,
                                            const std::vector<WorkspaceLine>& now) {
    std::vector<std::u16string> lines;
    std::set<std::size_t> written;
    for (const std::u16string& text : old) {
        const auto parsed = ParseWorkspaceLine(text);
        // now.size() stands for no match. Each entry of `now` is used once: if two old lines name
        // Form1 and `now` has it once, the first line is rewritten and the second is kept as it
        // was.
        std::size_t index = now.size();
        for (std::size_t i = 0; parsed && i < now.size() && index == now.size(); ++i)
            if (TextEquals(now[i].name, parsed->name) && !written.contains(i)) index = i;
        // Blank lines and components absent from `now` also end here and keep their text and
        // position.
        if (index == now.size()) {
            lines.push_back(text);
            continue;
        }
        written.insert(index);
        lines.push_back(FormatWorkspaceLine(now[index]));
    }
    for (std::size_t i = 0; i < now.size(); ++i)
        if (!written.contains(i)) lines.push_back(FormatWorkspaceLine(now[i]));
    return lines;
}

}  // namespace tavrolin::workbench
