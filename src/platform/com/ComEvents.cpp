#include "platform/com/ComError.h"
#include "platform/com/ComIde.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComObjects.h"

#include "base/VbError.h"

#include <ocidl.h>
#include <vector>

namespace tavrolin::com {

namespace {

// The object the IDE calls when the button is clicked: the events' dispinterface, whose Click
// hands the control and two Booleans by reference to the handler. Detach stops the calls for
// good, even while the IDE still holds the object.
class ClickSink final : public UntypedDispatch<> {
public:
    explicit ClickSink(vbide::CommandBarEvents::ClickHandler handler) : handler_(std::move(handler)) {}

    void Detach() { handler_ = nullptr; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            const bool click = i == 0 && names[i] && ::lstrcmpiW(names[i], L"Click") == 0;
            ids[i] = click ? kClickDispId : DISPID_UNKNOWN;
            if (!click) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO* info,
                                     UINT* badArgument) override {
        if (id != kClickDispId) return DISP_E_MEMBERNOTFOUND;
        if (!params) return E_POINTER;
        if (params->cArgs != 3) return DISP_E_BADPARAMCOUNT;
        // Last argument first: CancelDefault, handled, the control.
        VARIANT& cancel = params->rgvarg[0];
        VARIANT& handledArg = params->rgvarg[1];
        for (UINT at : {0u, 1u}) {
            if (V_VT(&params->rgvarg[at]) != (VT_BYREF | VT_BOOL)) {
                if (badArgument) *badArgument = at;
                return DISP_E_TYPEMISMATCH;
            }
        }
        if (!handler_) return S_OK;
        try {
            Variant control;
            ThrowIfFailed(::VariantCopy(control.Out(), &params->rgvarg[2]), "Click");
            ComPtr<IDispatch> object;
            object.Attach(control.AsObject());
            std::shared_ptr<vbide::CommandBarControl> button;
            if (object) button = std::make_shared<ComCommandBarControl>(Dispatch(std::move(object)));
            bool handled = *V_BOOLREF(&handledArg) != VARIANT_FALSE;
            bool cancelDefault = *V_BOOLREF(&cancel) != VARIANT_FALSE;
            // The handler may drop the events object, and with it this sink's handler.
            const vbide::CommandBarEvents::ClickHandler handler = handler_;
            handler(button, handled, cancelDefault);
            *V_BOOLREF(&handledArg) = handled ? VARIANT_TRUE : VARIANT_FALSE;
            *V_BOOLREF(&cancel) = cancelDefault ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        } catch (...) {
            return ReportException(CurrentError(), info);
        }
    }

private:
    void* Find(REFIID iid) override { return iid == kCommandBarControlEventsIid ? static_cast<IDispatch*>(this) : nullptr; }

    vbide::CommandBarEvents::ClickHandler handler_;
};

// The events of one button: the IDE's event source, advised of a sink while a handler is set.
class ComCommandBarEvents final : public vbide::CommandBarEvents {
public:
    explicit ComCommandBarEvents(Dispatch source) : source_(std::move(source)) {}
    ~ComCommandBarEvents() override { Unadvise(); }
    ComCommandBarEvents(const ComCommandBarEvents&) = delete;
    ComCommandBarEvents& operator=(const ComCommandBarEvents&) = delete;

    void SetClickHandler(ClickHandler handler) override {
        Unadvise();
        if (!handler) return;
        ComPtr<IConnectionPointContainer> container;
        ThrowIfFailed(source_.Get()->QueryInterface(IID_PPV_ARGS(&container)), "IConnectionPointContainer");
        ComPtr<IConnectionPoint> point;
        ThrowIfFailed(container->FindConnectionPoint(kCommandBarControlEventsIid, &point), "FindConnectionPoint");
        ComPtr<ClickSink> sink;
        sink.Attach(new ClickSink(std::move(handler)));
        DWORD cookie = 0;
        ThrowIfFailed(point->Advise(sink.Get(), &cookie), "Advise");
        point_ = std::move(point);
        sink_ = std::move(sink);
        cookie_ = cookie;
    }

private:
    void Unadvise() {
        if (sink_) sink_->Detach();
        if (point_) point_->Unadvise(cookie_);
        point_.Reset();
        sink_.Reset();
        cookie_ = 0;
    }

    Dispatch source_;
    ComPtr<IConnectionPoint> point_;
    ComPtr<ClickSink> sink_;
    DWORD cookie_ = 0;
};

}  // namespace

std::shared_ptr<vbide::CommandBarEvents> ComEvents::CommandBarEvents(
    const std::shared_ptr<vbide::CommandBarControl>& CommandBarControl) {
    const auto* control = dynamic_cast<const ComCommandBarControl*>(CommandBarControl.get());
    if (!control) throw StandardError(vberr::TypeMismatch);
    std::vector<Variant> args;
    args.push_back(Variant::Object(control->Object().Get()));
    return std::make_shared<ComCommandBarEvents>(object_.Object(u"CommandBarEvents", std::move(args)));
}

}  // namespace tavrolin::com
