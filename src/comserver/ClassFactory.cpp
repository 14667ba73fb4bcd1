#include "comserver/ClassFactory.h"

#include "comserver/ConnectObject.h"
#include "comserver/ServerModule.h"

#include "platform/com/ComError.h"

#include <unknwn.h>

namespace tavrolin::comserver {

namespace {

// The one class object: it lives as long as the DLL, so its references are not counted; a
// client's lock keeps the DLL loaded.
class ConnectFactory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        try {
            IDTExtensibility2* connect = MakeConnectObject();
            const HRESULT hr = connect->QueryInterface(iid, object);
            connect->Release();
            return hr;
        } catch (...) {
            return com::ResultOf(CurrentError());
        }
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        ServerModule::Instance().Lock(lock != FALSE);
        return S_OK;
    }
};

}  // namespace

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_Connect) return CLASS_E_CLASSNOTAVAILABLE;
    static ConnectFactory factory;
    return factory.QueryInterface(iid, object);
}

}  // namespace tavrolin::comserver
