#pragma once

#include <cstdint>
#include <string>

#include <oaidl.h>
#include <windows.h>

namespace tavrolin::com {

// A BSTR owned: freed with SysFreeString when it goes.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::u16string& text);
    ~Bstr();
    Bstr(Bstr&& other) noexcept;
    Bstr& operator=(Bstr&& other) noexcept;
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR Get() const { return value_; }
    // Frees the string held and hands out the place for a callee to store a new one.
    BSTR* Out();
    // Gives up ownership.
    BSTR Release();

private:
    BSTR value_ = nullptr;
};

// The text of a BSTR (nullptr is the empty text).
std::u16string TextOf(BSTR text);

// A VARIANT owned: initialised empty, cleared with VariantClear when it goes.
class Variant {
public:
    Variant();
    ~Variant();
    Variant(Variant&& other) noexcept;
    Variant& operator=(Variant&& other) noexcept;
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    static Variant Text(const std::u16string& text);
    static Variant Long(std::int32_t value);
    static Variant Boolean(bool value);
    // Holds a reference of its own to `object` (may be null: Nothing).
    static Variant Object(IDispatch* object);
    // An optional argument left out (VT_ERROR, DISP_E_PARAMNOTFOUND).
    static Variant Missing();
    // A reference to a value of the caller's, for an argument the callee writes (VT_BYREF).
    static Variant RefLong(std::int32_t* value);
    static Variant RefBoolean(VARIANT_BOOL* value);

    VARIANT* Get() { return &value_; }
    const VARIANT* Get() const { return &value_; }
    // Clears the value and hands out the place for a callee to store a new one.
    VARIANT* Out();

    // The value converted as VB converts it; a value that does not convert raises error 13.
    std::int32_t AsLong() const;
    bool AsBoolean() const;
    std::u16string AsText() const;
    // The object held, with a reference of the caller's; null for Nothing, error 13 for a value.
    IDispatch* AsObject() const;

private:
    VARIANT value_;
};

// A SAFEARRAY owned: destroyed with SafeArrayDestroy when it goes.
class SafeArray {
public:
    SafeArray() = default;
    // An empty one-dimensional array of VARIANTs, as the IDE hands an add-in's custom argument.
    static SafeArray EmptyVariants();
    ~SafeArray();
    SafeArray(SafeArray&& other) noexcept;
    SafeArray& operator=(SafeArray&& other) noexcept;
    SafeArray(const SafeArray&) = delete;
    SafeArray& operator=(const SafeArray&) = delete;

    SAFEARRAY* Get() const { return value_; }
    SAFEARRAY** Address() { return &value_; }

private:
    SAFEARRAY* value_ = nullptr;
};

}  // namespace tavrolin::com
