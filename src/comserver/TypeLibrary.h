#pragma once

#include <wrl/client.h>

#include <oaidl.h>

namespace tavrolin::comserver {

// The type library embedded in the DLL (resource TYPELIB 1), loaded from the DLL's own file
// without registering anything. Throws VbError when it cannot be loaded.
Microsoft::WRL::ComPtr<ITypeLib> DllTypeLibrary();
// The description of the add-in interface, for IDispatch.
Microsoft::WRL::ComPtr<ITypeInfo> ConnectTypeInfo();

}  // namespace tavrolin::comserver
