#include "platform/os/ProfileText.h"

#include "base/TextHelpers.h"

#include <algorithm>
#include <string_view>

namespace tavrolin {

namespace {

bool IsBlankChar(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string Trim(std::u16string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlankChar(text[first])) ++first;
    while (last > first && IsBlankChar(text[last - 1])) --last;
    return std::u16string(text.substr(first, last - first));
}

// The name of a section header line "[name]" (or "[name" without its bracket); nothing for any
// other line.
std::optional<std::u16string> SectionName(const std::u16string& line) {
    const std::u16string trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() != u'[') return std::nullopt;
    const std::size_t close = trimmed.rfind(u']');
    // Text after the last bracket is dropped: in "[a]b] x" close is 4, so three characters are
    // taken and the name is "a]b".
    return Trim(std::u16string_view(trimmed).substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
}

struct KeyLine {
    std::u16string key;
    std::u16string value;
};

std::optional<KeyLine> ParseKeyLine(const std::u16string& line) {
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) return std::nullopt;
    const std::u16string_view view(line);
    return KeyLine{Trim(view.substr(0, equals)), Trim(view.substr(equals + 1))};
}

struct SectionRange {
    std::size_t header;  // index of the header line
    std::size_t end;     // one past the section's last line
};

std::optional<SectionRange> FindSection(const std::vector<std::u16string>& lines, const std::u16string& section) {
    const std::u16string wanted = Trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !TextEquals(*name, wanted)) continue;
        // The section ends at the next header of any name, so a later section of the same name is
        // not searched.
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end])) ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// The key's lines in the section, from `from` on.
std::optional<std::size_t> FindKey(const std::vector<std::u16string>& lines, const SectionRange& range,
                                   const std::u16string& key, std::size_t from = 0) {
    const std::u16string wanted = Trim(key);
    for (std::size_t i = std::max(from, range.header + 1); i < range.end; ++i) {
        const auto entry = ParseKeyLine(lines[i]);
        if (entry && TextEquals(entry->key, wanted)) return i;
    }
    return std::nullopt;
}

std::u16string Unquote(const std::u16string& value) {
    // A lone quote is its own front and back, so the length check keeps it. Blanks inside the
    // quotes stay, as trimming came before.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreak(const std::u16string& text) { return text.find_first_of(u"\r\n") != std::u16string::npos; }

}  // namespace

std::optional<std::u16string> FindProfileValue(const std::vector<std::u16string>& lines,
                                               const std::u16string& section, const std::u16string& key) {
    const auto range = FindSection(lines, section);
    if (!range) return std::nullopt;
    const auto index = FindKey(lines, *range, key);
    if (!index) return std::nullopt;
    // FindKey returns only lines that ParseKeyLine accepts, so the result is there to dereference.
    return Unquote(ParseKeyLine(lines[*index])->value);
}

std::vector<std::size_t> ProfileKeyLines(const std::vector<std::u16string>& lines, const std::u16string& section,
                                         const std::u16string& key) {
    std::vector<std::size_t> found;
    const auto range = FindSection(lines, section);
    if (!range) return found;
    for (auto at = FindKey(lines, *range, key); at; at = FindKey(lines, *range, key, *at + 1)) found.push_back(*at);
    return found;
}

std::vector<std::u16string> ProfileKeys(const std::vector<std::u16string>& lines, const std::u16string& section) {
    std::vector<std::u16string> keys;
    const auto range = FindSection(lines, section);
    if (!range) return keys;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const auto entry = ParseKeyLine(lines[i]);
        if (!entry || entry->key.empty()) continue;
        // Duplicates are matched as FindKey matches them, so the spelling listed is that of the
        // line a lookup finds.
        const bool seen = std::any_of(keys.begin(), keys.end(), [&](const auto& key) { return TextEquals(key, entry->key); });
        if (!seen) keys.push_back(entry->key);
    }
    return keys;
}

bool IsWritableProfileEntry(const std::u16string& section, const std::u16string& key,
                            const std::u16string& value) {
    // Trimmed before its first character is tested: a key " [x" would be written as "[x=" and read
    // back as a section header.
    const std::u16string trimmedKey = Trim(key);
    return !Trim(section).empty() && !HasLineBreak(section) && !HasLineBreak(key) && !HasLineBreak(value) &&
           section.find(u']') == std::u16string::npos && key.find(u'=') == std::u16string::npos &&
           !trimmedKey.empty() && trimmedKey.front() != u'[';
}

ProfileChange SetProfileValue(std::vector<std::u16string>& lines, const std::u16string& section,
                              const std::u16string& key, const std::u16string& value) {
    const std::u16string trimmedValue = Trim(value);
    const auto range = FindSection(lines, section);
    if (!range) {
        // Taken before the separating blank line, so that line counts as inserted: after "[a]" and
        // "x=1", a new section returns at 2 and inserted 3.
        const std::size_t at = lines.size();
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back(u"[" + Trim(section) + u"]");
        lines.push_back(Trim(key) + u"=" + trimmedValue);
        return {at, lines.size() - at};
    }
    if (const auto index = FindKey(lines, *range, key)) {
        // Keeps the key as the file spells it: setting "name" to "b" turns "Name = 'a'" into
        // "Name=b".
        lines[*index] = ParseKeyLine(lines[*index])->key + u"=" + trimmedValue;
        return {*index, 0};
    }
    // Steps back over trailing blank lines but never past the header: with the header at 0, "x=1"
    // at 1 and a blank at 2, the new key goes in at 2.
    std::size_t insertAt = range->end;
    while (insertAt > range->header + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), Trim(key) + u"=" + trimmedValue);
    return {insertAt, 1};
}

}  // namespace tavrolin
