#include "comserver/TypeLibrary.h"

#include "Tavrolin_h.h"

#include "platform/com/ComError.h"
#include "platform/os/ProgramFile.h"

#include <oleauto.h>
#include <string>

namespace tavrolin::comserver {

Microsoft::WRL::ComPtr<ITypeLib> DllTypeLibrary() {
    const std::wstring file = ProgramFilePath().wstring();
    Microsoft::WRL::ComPtr<ITypeLib> library;
    com::ThrowIfFailed(::LoadTypeLibEx(file.c_str(), REGKIND_NONE, &library), "LoadTypeLibEx");
    return library;
}

Microsoft::WRL::ComPtr<ITypeInfo> ConnectTypeInfo() {
    Microsoft::WRL::ComPtr<ITypeInfo> info;
    com::ThrowIfFailed(DllTypeLibrary()->GetTypeInfoOfGuid(IID_IDTExtensibility2, &info), "GetTypeInfoOfGuid");
    return info;
}

}  // namespace tavrolin::comserver
