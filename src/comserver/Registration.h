#pragma once

#include <windows.h>

namespace tavrolin::comserver {

// Writes the class's keys under HKEY_LOCAL_MACHINE\Software\Classes: the ProgID
// Tavrolin.Connect with its CLSID, the CLSID with its ProgID, InprocServer32 (this DLL,
// ThreadingModel Apartment) and TypeLib, and the type library's own key (this DLL). The IDE's
// add-in interface stays registered to the IDE's library: no Interface key is written.
HRESULT RegisterServer();
// Removes what RegisterServer wrote; the ProgID only while it names our CLSID. Keys already
// gone are no failure.
HRESULT UnregisterServer();

}  // namespace tavrolin::comserver
