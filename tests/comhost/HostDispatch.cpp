/*
 * Answers late-bound COM calls from a table of named functions. GetIDsOfNames turns a name into
 * its position in the table plus one; Invoke turns that id back into the entry and runs its Get or
 * Put with the caller's arguments wrapped in CallArgs. What these throw, failed conversions
 * included, becomes an HRESULT in Invoke. NativeOf goes the other way, from an IDispatch pointer
 * back to the object behind it.
 */
#include "HostDispatch.h"

#include "platform/com/ComError.h"
#include "platform/com/ComObject.h"

#include "base/VbError.h"


namespace tavrolin::comhost {

namespace {

// Asked of our own objects only, to find the vbide object behind one.
constexpr IID kHostObjectIid = {0x5C1E7A40, 0x2B1D, 0x4F7E, {0x9A, 0x33, 0x6B, 0x0E, 0x4D, 0x21, 0x77, 0x10}};

class HostObject final : public com::UntypedDispatch<> {
public:
    HostObject(std::vector<HostMember> members, std::shared_ptr<void> native)
        : members_(std::move(members)), native_(std::move(native)) {}

    const std::shared_ptr<void>& Native() const { return native_; }

    // Only the first name is a member; the ones after it would name arguments, which are not
    // supported and make the whole call fail. The third member gets id 3, since 0 is DISPID_VALUE.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            if (i > 0) {
                result = DISP_E_UNKNOWNNAME;
                continue;
            }
            // The comparison ignores case, as VB does. The search runs on after a match, so of two
            // equal names the later one wins.
            for (std::size_t at = 0; at < members_.size(); ++at)
                if (::lstrcmpiW(names[i], reinterpret_cast<const wchar_t*>(members_[at].Name.c_str())) == 0)
                    ids[i] = static_cast<DISPID>(at + 1);
            if (ids[i] == DISPID_UNKNOWN) result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
        if (!params) return E_POINTER;
        const HostMember& member = members_[static_cast<std::size_t>(id - 1)];
        // Everything that is not an assignment goes to Get, because VB may ask for a method and a
        // property get in one call.
        const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
        if (put ? !member.Put : !member.Get) return DISP_E_MEMBERNOTFOUND;
        try {
            const CallArgs args(*params);
            if (put) {
                member.Put(args);
            } else {
                com::Variant value;
                member.Get(args, value);
                // The bits are handed over and the local variant is emptied without freeing, so
                // the caller alone owns the string or object.
                if (result) {
                    *result = *value.Get();
                    ::VariantInit(value.Get());
                }
            }
            return S_OK;
        } catch (...) {
            return com::ReportException(CurrentError(), info);
        }
    }

private:
    // Asked only inside this process: a reference like any other, released by NativeOf.
    void* Find(REFIID iid) override { return iid == kHostObjectIid ? static_cast<IDispatch*>(this) : nullptr; }

    std::vector<HostMember> members_;
    // Keeps the object alive for the functions in members_, which may hold only plain references
    // to it.
    std::shared_ptr<void> native_;
};

}  // namespace

CallArgs::CallArgs(DISPPARAMS& params) : params_(params) {}

// With three arguments, At(0) reads rgvarg[2] and At(2) reads rgvarg[0].
const VARIANT& CallArgs::At(std::size_t at) const {
    if (at >= params_.cArgs) throw StandardError(vberr::ArgumentNotOptional);
    // Last argument first; a put's value, named DISPID_PROPERTYPUT, is the first of them.
    return params_.rgvarg[params_.cArgs - 1 - at];
}

// Other types are converted into a temporary, so the text "5" gives 5 and the caller's argument
// stays as it was.
std::int32_t CallArgs::Long(std::size_t at) const {
    const VARIANT& value = At(at);
    if (V_VT(&value) == (VT_BYREF | VT_I4)) return *V_I4REF(&value);
    com::Variant converted;
    com::ThrowIfFailed(::VariantChangeType(converted.Get(), const_cast<VARIANT*>(&value), 0, VT_I4), "Long");
    return V_I4(converted.Get());
}

bool CallArgs::Boolean(std::size_t at) const {
    com::Variant converted;
    com::ThrowIfFailed(::VariantChangeType(converted.Get(), const_cast<VARIANT*>(&At(at)), 0, VT_BOOL), "Boolean");
    return V_BOOL(converted.Get()) != VARIANT_FALSE;
}

std::u16string CallArgs::Text(std::size_t at) const {
    com::Variant converted;
    com::ThrowIfFailed(::VariantChangeType(converted.Get(), const_cast<VARIANT*>(&At(at)), 0, VT_BSTR), "String");
    return com::TextOf(V_BSTR(converted.Get()));
}

IDispatch* CallArgs::Object(std::size_t at) const {
    com::Variant copy;
    com::ThrowIfFailed(::VariantCopy(copy.Get(), const_cast<VARIANT*>(&At(at))), "Object");
    return copy.AsObject();
}

// There is no conversion here: a value written to a converted copy would never reach the caller's
// variable.
LONG& CallArgs::RefLong(std::size_t at) const {
    const VARIANT& value = At(at);
    if (V_VT(&value) != (VT_BYREF | VT_I4)) throw StandardError(vberr::TypeMismatch);
    return *V_I4REF(&value);
}

IDispatch* MakeHostObject(std::vector<HostMember> members, std::shared_ptr<void> native) {
    return new HostObject(std::move(members), std::move(native));
}

// The private IID keeps foreign objects out, and the cast back passes through IDispatch because
// Find gave out that pointer. An object made without a native also gives null.
std::shared_ptr<void> NativeOf(IDispatch* object) {
    void* ours = nullptr;
    if (!object || FAILED(object->QueryInterface(kHostObjectIid, &ours))) return nullptr;
    auto* host = static_cast<HostObject*>(static_cast<IDispatch*>(ours));
    std::shared_ptr<void> native = host->Native();
    host->Release();
    return native;
}

// Uses up the caller's reference, so a newly made object can be passed straight in.
void SetObject(com::Variant& result, IDispatch* object) {
    result = com::Variant::Object(object);
    if (object) object->Release();
}

}  // namespace tavrolin::comhost
