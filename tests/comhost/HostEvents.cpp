/*
 * Carries a click in the built-in host to a COM sink. A client asks FindConnectionPoint for the
 * control events, then Advise stores its sink and installs a click handler on the vbide events
 * object. Each click runs RaiseClick, which calls the sink's Invoke and brings its two flags back.
 * Unadvise or the destructor takes the handler away again.
 */
#include "HostEvents.h"

#include "HostIde.h"

#include "platform/com/ComError.h"
#include "platform/com/ComIde.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComValues.h"

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

namespace tavrolin::comhost {

namespace {

using Microsoft::WRL::ComPtr;

// The IDE's event object: IDispatch without members, a connection point container with one
// point of one sink at a time.
class EventSource final : public com::UntypedDispatch<>, public IConnectionPointContainer, public IConnectionPoint {
public:
    explicit EventSource(std::shared_ptr<vbide::CommandBarEvents> events) : events_(std::move(events)) {}
    // The events object is shared and may outlive this one; a handler left in it would go on
    // holding the sink and calling it.
    ~EventSource() override { events_->SetClickHandler(nullptr); }

    // One count for the object, whichever of its interfaces is asked.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        return UntypedDispatch::QueryInterface(iid, object);
    }
    // The two connection point interfaces each bring IUnknown methods of their own; these
    // overrides send them all to the one count.
    ULONG STDMETHODCALLTYPE AddRef() override { return UntypedDispatch::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return UntypedDispatch::Release(); }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points) *points = nullptr;
        return E_NOTIMPL;
    }
    // The out pointer is nulled before the IID is compared, so a refused caller never holds a
    // stale pointer. Container and point are the same object, hence the AddRef on itself.
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override {
        if (!point) return E_POINTER;
        *point = nullptr;
        if (iid != com::kCommandBarControlEventsIid) return CONNECT_E_NOCONNECTION;
        *point = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
        if (!iid) return E_POINTER;
        *iid = com::kCommandBarControlEventsIid;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override {
        if (!container) return E_POINTER;
        *container = static_cast<IConnectionPointContainer*>(this);
        AddRef();
        return S_OK;
    }
    // A second sink is refused until Unadvise has run. The sink is asked for the events' own IID,
    // and the answer is used as IDispatch, which a dispinterface is. The handler captures its own
    // reference to the sink, beside the one in sink_.
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
        if (!sink || !cookie) return E_POINTER;
        if (sink_) return CONNECT_E_ADVISELIMIT;
        ComPtr<IDispatch> dispatch;
        if (FAILED(sink->QueryInterface(com::kCommandBarControlEventsIid, reinterpret_cast<void**>(dispatch.GetAddressOf()))))
            return CONNECT_E_CANNOTCONNECT;
        sink_ = dispatch;
        events_->SetClickHandler([sink = dispatch](const std::shared_ptr<vbide::CommandBarControl>& control,
                                                   bool& handled, bool& cancelDefault) {
            RaiseClick(sink.Get(), control, handled, cancelDefault);
        });
        *cookie = 1;
        return S_OK;
    }
    // Both references to the sink must go, the handler's and sink_'s; after that Advise accepts a
    // new one. The cookie is 1 for every connection, as there is only one at a time.
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
        if (cookie != 1 || !sink_) return CONNECT_E_NOCONNECTION;
        events_->SetClickHandler(nullptr);
        sink_.Reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections** connections) override {
        if (connections) *connections = nullptr;
        return E_NOTIMPL;
    }

private:
    static void RaiseClick(IDispatch* sink, const std::shared_ptr<vbide::CommandBarControl>& control, bool& handled,
                           bool& cancelDefault) {
        // A VARIANT_BOOL is two bytes wide with -1 for true, so the sink cannot write into a C++
        // bool. These locals take its answers and must live until Invoke returns.
        VARIANT_BOOL handledValue = handled ? VARIANT_TRUE : VARIANT_FALSE;
        VARIANT_BOOL cancelValue = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
        IDispatch* button = DispatchOfControl(control);
        com::Variant args[3];
        // Arguments go last first: the control, first in the event's signature, sits at index 2,
        // and CancelDefault at index 0.
        args[2] = com::Variant::Object(button);
        button->Release();
        args[1] = com::Variant::RefBoolean(&handledValue);
        args[0] = com::Variant::RefBoolean(&cancelValue);
        // A shallow copy, laid out as the plain array DISPPARAMS needs. The variants in args still
        // own the contents, so raw is not cleared.
        VARIANT raw[3] = {*args[0].Get(), *args[1].Get(), *args[2].Get()};
        DISPPARAMS params{raw, nullptr, 3, 0};
        EXCEPINFO info{};
        const HRESULT hr = sink->Invoke(com::kClickDispId, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                        nullptr, &info, nullptr);
        // A failed sink throws into the code that raised the click, and the two flags keep the
        // values they came with.
        if (FAILED(hr)) throw com::ErrorOf(hr, info, "Click");
        handled = handledValue != VARIANT_FALSE;
        cancelDefault = cancelValue != VARIANT_FALSE;
    }

    // The casts matter: each base has its own vtable pointer, and a void pointer made from the
    // wrong one would call the wrong methods.
    void* Find(REFIID iid) override {
        if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
        if (iid == IID_IConnectionPoint) return static_cast<IConnectionPoint*>(this);
        return nullptr;
    }

    std::shared_ptr<vbide::CommandBarEvents> events_;
    ComPtr<IDispatch> sink_;
};

}  // namespace

IDispatch* DispatchOfCommandBarEvents(std::shared_ptr<vbide::CommandBarEvents> events) {
    return static_cast<IDispatch*>(new EventSource(std::move(events)));
}

}  // namespace tavrolin::comhost
