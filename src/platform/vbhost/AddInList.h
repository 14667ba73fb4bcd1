#pragma once

#include <string>
#include <vector>

namespace tavrolin::vbhost {

// The IDE's add-in list file: the entries of its [Add-Ins32] section, one per add-in, whose value
// says whether the add-in loads when the IDE starts ("1") or is only listed.
inline constexpr char kAddInListFileName[] = "vbaddin.ini";
inline constexpr char kAddInListSection[] = "Add-Ins32";

struct AddInListEntry {
    std::u16string progId;
    std::u16string value;
    bool LoadOnStartup() const { return value == u"1"; }
};

// In the file's order; empty when the file or the section is missing or cannot be read.
std::vector<AddInListEntry> ReadAddInList();

// Writes "1" or "0" for the add-in with the private-profile functions, keeping every other line;
// false when the file cannot be written.
bool WriteLoadOnStartup(const std::u16string& progId, bool load);

}  // namespace tavrolin::vbhost
