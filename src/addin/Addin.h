#pragma once

#include "vbide/VBIDE.h"

#include <functional>
#include <memory>
#include <string>

namespace tavrolin {

class Clipboard;

namespace forms {
class WindowSystem;
}

// The start-up routine: loads the history; started on its own (StartMode 0), also registers
// the add-in with the command line's choice and shows the dialog modally with Copy only;
// saves the history when a property was remembered. The dialog's windows and clipboard are
// the platform's.
void Main(forms::WindowSystem& windows, Clipboard& clipboard);

// What the IDE host's table of add-ins holds under kAddInProgId: each call creates a Connect
// object, and the first one runs Main, as creating a component's first object does.
using AddInFactory = std::function<std::shared_ptr<vbide::IDTExtensibility>()>;
AddInFactory ConnectFactory(forms::WindowSystem& windows, Clipboard& clipboard);

// Registers "Tavrolin.Connect" in the IDE's add-in list unless it is listed already. state
// becomes "1" (load with the IDE) when it is exactly "1", otherwise "0".
void AddToIni(std::u16string& state);

// The IDE's add-in list file, its section and the add-in's key.
inline constexpr char kAddInListFile[] = "vbaddin.ini";
inline constexpr char kAddInSection[] = "Add-Ins32";
inline constexpr char kAddInProgId[] = "Tavrolin.Connect";

}  // namespace tavrolin
