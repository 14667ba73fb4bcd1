#pragma once

#include "dialog/InsertSaving.h"
#include "history/HistoryStore.h"
#include "platform/os/StartMode.h"
#include "vbide/VBIDE.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace tavrolin {

class Clipboard;

namespace forms {
class WindowSystem;
}

// The module Addin: what lives as long as the program is loaded. The platform's windows and
// clipboard, how the program was started, how the host keeps an Insert, and the remembered
// properties (History and its dirty flag). Every Connect and Main reach them here.
class AddinModule {
public:
    AddinModule(forms::WindowSystem& windows, Clipboard& clipboard, ProgramStart start, InsertSaving saveInsert = {})
        : windows_(windows), clipboard_(clipboard), start_(std::move(start)), saveInsert_(std::move(saveInsert)) {}

    forms::WindowSystem& Windows() const { return windows_; }
    Clipboard& SystemClipboard() const { return clipboard_; }
    const ProgramStart& Start() const { return start_; }
    const InsertSaving& SaveInsert() const { return saveInsert_; }
    HistoryStore& Remembered() { return history_; }
    // True the first time only: the user is to be told that remembered properties could not be
    // saved.
    bool FirstHistoryFailure() { return !std::exchange(historyFailureTold_, true); }

private:
    forms::WindowSystem& windows_;
    Clipboard& clipboard_;
    ProgramStart start_;
    InsertSaving saveInsert_;
    HistoryStore history_;
    bool historyFailureTold_ = false;
};

// Saves the history when a property was remembered. When the remembered properties cannot be
// saved because the history file could not be read (it is then never saved over), a message box
// names the file and the reason, once while the program is loaded; other failures are silent.
void SaveRememberedProperties(AddinModule& module);

// The start-up routine: loads the history; started on its own (StartMode 0), also registers
// the add-in with the command line's choice and shows the dialog modally with Copy only;
// saves the history when a property was remembered (SaveRememberedProperties).
void Main(const std::shared_ptr<AddinModule>& module);

// What the IDE host's table of add-ins holds under kAddInProgId: each call creates a Connect
// object of the module, and the first one runs Main, as creating a component's first object does.
using AddInFactory = std::function<std::shared_ptr<vbide::IDTExtensibility>()>;
AddInFactory ConnectFactory(std::shared_ptr<AddinModule> module);
// The same over a new module of the platform's windows and clipboard, created as a component;
// `saveInsert` for a host that saves each Insert at once.
AddInFactory ConnectFactory(forms::WindowSystem& windows, Clipboard& clipboard, InsertSaving saveInsert = {});

// Registers "Tavrolin.Connect" in the IDE's add-in list unless it is listed already. state
// becomes "1" (load with the IDE) when it is exactly "1", otherwise "0".
void AddToIni(std::u16string& state);
// Removes "Tavrolin.Connect" from the IDE's add-in list, keeping every other line; false when the
// list cannot be read or written.
bool RemoveFromIni();

// The IDE's add-in list file, its section and the add-in's key.
inline constexpr char kAddInListFile[] = "vbaddin.ini";
inline constexpr char kAddInSection[] = "Add-Ins32";
inline constexpr char kAddInProgId[] = "Tavrolin.Connect";
// The same identifier as the IDE host's table of add-ins is searched by.
inline const std::u16string kConnectProgId(std::begin(kAddInProgId), std::end(kAddInProgId) - 1);

}  // namespace tavrolin
