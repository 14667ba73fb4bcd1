#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrolin {

// The lines of an initialisation file, read and changed the way the private-profile functions
// do: sections and keys match without regard to case, spaces and tabs around them and around
// values are ignored, the first matching section and key count. A line that begins with "["
// starts a section, named up to its last "]" (or to its end when it has none).

// The value of `key` in `section`, without the spaces around it and without one pair of
// matching quotes enclosing it; nothing when the section or the key is missing.
std::optional<std::u16string> FindProfileValue(const std::vector<std::u16string>& lines,
                                               const std::u16string& section, const std::u16string& key);

// The lines that give `key` in `section`, in order (a later one shows when the first goes); empty
// when the section or the key is missing.
std::vector<std::size_t> ProfileKeyLines(const std::vector<std::u16string>& lines, const std::u16string& section,
                                         const std::u16string& key);

// The keys of `section` in the order of the file, each once (as first written); empty when the
// section is missing.
std::vector<std::u16string> ProfileKeys(const std::vector<std::u16string>& lines, const std::u16string& section);

// Whether `section`, `key` and `value` can be written without changing other lines' meaning:
// none holds a line break, the section holds no "]", the key no "=", and neither is empty.
bool IsWritableProfileEntry(const std::u16string& section, const std::u16string& key,
                            const std::u16string& value);

// What SetProfileValue changed: the lines from `at` on, `inserted` of them, are new; when none
// is, line `at` was replaced.
struct ProfileChange {
    std::size_t at = 0;
    std::size_t inserted = 0;
};

// Sets `key` in `section` to `value`: an existing key's line is replaced where it stands, a new
// key goes after the last non-blank line of its section, a missing section is added at the end.
// Every other line stays as it was. The entry must be writable (see above).
ProfileChange SetProfileValue(std::vector<std::u16string>& lines, const std::u16string& section,
                     const std::u16string& key, const std::u16string& value);

}  // namespace tavrolin
