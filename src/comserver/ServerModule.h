#pragma once

#include "addin/Addin.h"

#include <memory>

#include <windows.h>

namespace tavrolin::comserver {

// What lives while the DLL is loaded: the count of its live objects and of the locks its class
// objects hold (DllCanUnloadNow asks them), and the factory of the add-in's connection objects,
// whose module is made with the first object over the windows and clipboard the DLL's entry chose.
class ServerModule {
public:
    static ServerModule& Instance();

    void ObjectMade() { ::InterlockedIncrement(&objects_); }
    void ObjectGone() { ::InterlockedDecrement(&objects_); }
    void Lock(bool lock) { lock ? ::InterlockedIncrement(&locks_) : ::InterlockedDecrement(&locks_); }
    bool CanUnload() const { return objects_ == 0 && locks_ == 0; }

    // The first object made runs Main.
    const AddInFactory& Connections();

private:
    LONG objects_ = 0;
    LONG locks_ = 0;
    AddInFactory connections_;
};

// The DLL entry's choice of windows and clipboard: the add-in's module over them.
std::shared_ptr<AddinModule> MakeAddinModule();
// The IDE's main window, which the add-in's windows shown from now on belong to (null: a hidden
// window of their own); a choice of the DLL entry's windows, which windows without a screen ignore.
void UseMainWindow(HWND window);

}  // namespace tavrolin::comserver
