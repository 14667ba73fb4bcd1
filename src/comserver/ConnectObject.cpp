#include "comserver/ConnectObject.h"

#include "comserver/ServerModule.h"
#include "comserver/TypeLibrary.h"

#include "platform/com/ComError.h"
#include "platform/com/ComIde.h"
#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"

#include <memory>

namespace tavrolin::comserver {

namespace {

using com::ComPtr;

// Every call runs the add-in's own routine; nothing it throws reaches the IDE but as an HRESULT.
template <typename Body>
HRESULT Guarded(Body body) {
    try {
        body();
        return S_OK;
    } catch (...) {
        return com::ResultOf(CurrentError());
    }
}

class ConnectObject final : public com::ComObject<IDTExtensibility2> {
public:
    ConnectObject() : connect_(ServerModule::Instance().Connections()()) { ServerModule::Instance().ObjectMade(); }
    ~ConnectObject() override { ServerModule::Instance().ObjectGone(); }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        const HRESULT loaded = LoadTypeInfo();
        if (SUCCEEDED(loaded)) *info = ComPtr<ITypeInfo>(typeInfo_).Detach();
        return loaded;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        const HRESULT loaded = LoadTypeInfo();
        if (FAILED(loaded)) return loaded;
        return ::DispGetIDsOfNames(typeInfo_.Get(), names, count, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* badArgument) override {
        const HRESULT loaded = LoadTypeInfo();
        if (FAILED(loaded)) return loaded;
        const HRESULT hr = ::DispInvoke(static_cast<IDTExtensibility2*>(this), typeInfo_.Get(), id, flags, params,
                                        result, exception, badArgument);
        // A failure of the member itself reaches a late-bound caller with its number and text.
        if (FAILED(hr) && hr != DISP_E_EXCEPTION && exception && lastError_)
            return com::ReportException(*std::exchange(lastError_, nullptr), exception);
        return hr;
    }

    HRESULT STDMETHODCALLTYPE OnConnection(IDispatch* Application, ext_ConnectMode ConnectMode, IDispatch* AddInInst,
                                           SAFEARRAY**) override {
        return Run([&] {
            UseMainWindow(com::MainWindowOf(Application));
            connect_->IDTExtensibility_OnConnection(com::IdeOverDispatch(Application),
                                                    static_cast<vbide::vbext_ConnectMode>(ConnectMode),
                                                    AddInInst ? com::AddInOverDispatch(AddInInst) : nullptr);
        });
    }
    HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode RemoveMode, SAFEARRAY**) override {
        return Run([&] {
            connect_->IDTExtensibility_OnDisconnection(static_cast<vbide::vbext_DisconnectMode>(RemoveMode));
            // The IDE's main window may go before the DLL does.
            UseMainWindow(nullptr);
        });
    }
    HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY**) override {
        return Run([&] { connect_->IDTExtensibility_OnAddInsUpdate(); });
    }
    HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY**) override {
        return Run([&] { connect_->IDTExtensibility_OnStartupComplete(); });
    }
    // The add-in has nothing to do before the IDE shuts down: OnDisconnection follows.
    HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY**) override { return S_OK; }

private:
    // The interface's description from the DLL's type library, loaded once.
    HRESULT LoadTypeInfo() {
        if (typeInfo_) return S_OK;
        return Guarded([&] { typeInfo_ = ConnectTypeInfo(); });
    }

    template <typename Body>
    HRESULT Run(Body body) {
        try {
            body();
            return S_OK;
        } catch (...) {
            lastError_ = std::make_unique<VbError>(CurrentError());
            return com::ResultOf(*lastError_);
        }
    }

    void* Find(REFIID iid) override { return iid == IID_IDTExtensibility2 ? static_cast<IDTExtensibility2*>(this) : nullptr; }

    std::shared_ptr<vbide::IDTExtensibility> connect_;
    ComPtr<ITypeInfo> typeInfo_;
    std::unique_ptr<VbError> lastError_;
};

}  // namespace

IDTExtensibility2* MakeConnectObject() { return new ConnectObject(); }

}  // namespace tavrolin::comserver
