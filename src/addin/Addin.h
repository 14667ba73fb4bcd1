#pragma once

#include <string>

namespace tavrolin {

// The start-up routine: loads the history; started on its own, also registers the add-in and
// shows the dialog modally with Copy only; saves the history when a property was remembered.
void Main();

// Registers "Tavrolin.Connect" in the IDE's add-in list unless it is listed already. state
// becomes "1" (load with the IDE) when it is exactly "1", otherwise "0".
void AddToIni(std::u16string& state);

// The IDE's add-in list file, its section and the add-in's key.
inline constexpr char kAddInListFile[] = "vbaddin.ini";
inline constexpr char kAddInSection[] = "Add-Ins32";
inline constexpr char kAddInProgId[] = "Tavrolin.Connect";

}  // namespace tavrolin
