#pragma once

#include <windows.h>

namespace tavrolin::comserver {

// DllGetClassObject's answer: the class object of Tavrolin.Connect for its CLSID,
// CLASS_E_CLASSNOTAVAILABLE for any other.
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);

}  // namespace tavrolin::comserver
