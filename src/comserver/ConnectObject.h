#pragma once

#include "Tavrolin_h.h"

namespace tavrolin::comserver {

// A new Tavrolin.Connect object with one reference, the caller's: the IDE's add-in interface
// over the add-in's Connect, and IDispatch through the DLL's type library.
IDTExtensibility2* MakeConnectObject();

}  // namespace tavrolin::comserver
