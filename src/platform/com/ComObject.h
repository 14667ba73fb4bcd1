#pragma once

#include <atomic>
#include <type_traits>

#include <oaidl.h>
#include <unknwn.h>

namespace tavrolin::com {

// A COM object of ours implementing Interface: one reference at creation, the creator's, and
// deleted with the last. QueryInterface answers IUnknown and IDispatch (for an interface that
// derives from it) with the object itself, and any other identifier with what Find gives.
template <typename Interface>
class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        void* found = nullptr;
        if (iid == IID_IUnknown || (std::is_base_of_v<IDispatch, Interface> && iid == IID_IDispatch))
            found = static_cast<Interface*>(this);
        else
            found = Find(iid);
        *object = found;
        if (!found) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;
    // The object as another interface it implements; null when it implements none of that iid.
    virtual void* Find(REFIID) { return nullptr; }

private:
    std::atomic<ULONG> references_{1};
};

// An IDispatch of ours whose members are found by name alone: it gives no type information.
template <typename Interface = IDispatch>
class UntypedDispatch : public ComObject<Interface> {
public:
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
};

}  // namespace tavrolin::com
