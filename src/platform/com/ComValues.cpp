#include "platform/com/ComValues.h"

#include "platform/com/ComError.h"

#include <oleauto.h>
#include <utility>

namespace tavrolin::com {

namespace {

const OLECHAR* Wide(const std::u16string& text) { return reinterpret_cast<const OLECHAR*>(text.c_str()); }

}  // namespace

Bstr::Bstr(const std::u16string& text) : value_(::SysAllocStringLen(Wide(text), static_cast<UINT>(text.size()))) {
    if (!value_) ThrowIfFailed(E_OUTOFMEMORY, "SysAllocStringLen");
}

Bstr::~Bstr() { ::SysFreeString(value_); }

Bstr::Bstr(Bstr&& other) noexcept : value_(other.Release()) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    if (this != &other) {
        ::SysFreeString(value_);
        value_ = other.Release();
    }
    return *this;
}

BSTR* Bstr::Out() {
    ::SysFreeString(std::exchange(value_, nullptr));
    return &value_;
}

BSTR Bstr::Release() { return std::exchange(value_, nullptr); }

std::u16string TextOf(BSTR text) {
    if (!text) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
}

Variant::Variant() { ::VariantInit(&value_); }

Variant::~Variant() { ::VariantClear(&value_); }

Variant::Variant(Variant&& other) noexcept : value_(other.value_) { ::VariantInit(&other.value_); }

Variant& Variant::operator=(Variant&& other) noexcept {
    if (this != &other) {
        ::VariantClear(&value_);
        value_ = other.value_;
        ::VariantInit(&other.value_);
    }
    return *this;
}

Variant Variant::Text(const std::u16string& text) {
    Variant v;
    Bstr owned(text);
    V_VT(&v.value_) = VT_BSTR;
    V_BSTR(&v.value_) = owned.Release();
    return v;
}

Variant Variant::Long(std::int32_t value) {
    Variant v;
    V_VT(&v.value_) = VT_I4;
    V_I4(&v.value_) = value;
    return v;
}

Variant Variant::Boolean(bool value) {
    Variant v;
    V_VT(&v.value_) = VT_BOOL;
    V_BOOL(&v.value_) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::Object(IDispatch* object) {
    Variant v;
    V_VT(&v.value_) = VT_DISPATCH;
    V_DISPATCH(&v.value_) = object;
    if (object) object->AddRef();
    return v;
}

Variant Variant::Missing() {
    Variant v;
    V_VT(&v.value_) = VT_ERROR;
    V_ERROR(&v.value_) = DISP_E_PARAMNOTFOUND;
    return v;
}

Variant Variant::RefLong(std::int32_t* value) {
    Variant v;
    V_VT(&v.value_) = VT_BYREF | VT_I4;
    V_I4REF(&v.value_) = reinterpret_cast<LONG*>(value);
    return v;
}

Variant Variant::RefBoolean(VARIANT_BOOL* value) {
    Variant v;
    V_VT(&v.value_) = VT_BYREF | VT_BOOL;
    V_BOOLREF(&v.value_) = value;
    return v;
}

VARIANT* Variant::Out() {
    ::VariantClear(&value_);
    return &value_;
}

namespace {

// The value as `type`, converted by the system's rules (VB's own).
Variant Converted(const VARIANT& value, VARTYPE type) {
    Variant result;
    ThrowIfFailed(::VariantChangeType(result.Get(), const_cast<VARIANT*>(&value), 0, type), "VariantChangeType");
    return result;
}

}  // namespace

std::int32_t Variant::AsLong() const { return V_I4(Converted(value_, VT_I4).Get()); }

bool Variant::AsBoolean() const { return V_BOOL(Converted(value_, VT_BOOL).Get()) != VARIANT_FALSE; }

std::u16string Variant::AsText() const { return TextOf(V_BSTR(Converted(value_, VT_BSTR).Get())); }

IDispatch* Variant::AsObject() const {
    VARTYPE type = V_VT(&value_);
    if (type == VT_EMPTY) return nullptr;
    if (type != VT_DISPATCH && type != VT_UNKNOWN) ThrowIfFailed(DISP_E_TYPEMISMATCH, "an object");
    IUnknown* unknown = type == VT_DISPATCH ? V_DISPATCH(&value_) : V_UNKNOWN(&value_);
    if (!unknown) return nullptr;
    IDispatch* object = nullptr;
    ThrowIfFailed(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&object)), "IDispatch");
    return object;
}

SafeArray SafeArray::EmptyVariants() {
    SafeArray array;
    array.value_ = ::SafeArrayCreateVector(VT_VARIANT, 0, 0);
    if (!array.value_) ThrowIfFailed(E_OUTOFMEMORY, "SafeArrayCreateVector");
    return array;
}

SafeArray::~SafeArray() {
    if (value_) ::SafeArrayDestroy(value_);
}

SafeArray::SafeArray(SafeArray&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}

SafeArray& SafeArray::operator=(SafeArray&& other) noexcept {
    if (this != &other) {
        if (value_) ::SafeArrayDestroy(value_);
        value_ = std::exchange(other.value_, nullptr);
    }
    return *this;
}

}  // namespace tavrolin::com
