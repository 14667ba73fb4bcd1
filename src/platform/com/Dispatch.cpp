#include "platform/com/Dispatch.h"

#include "platform/com/ComError.h"

#include "base/Utf8.h"

#include <utility>

namespace tavrolin::com {

Dispatch::Dispatch(ComPtr<IDispatch> object) : object_(std::move(object)) {
    if (!object_) throw StandardError(vberr::ObjectVariableNotSet);
}

Variant Dispatch::Invoke(const std::u16string& name, WORD flags, std::vector<Variant>& args) const {
    const std::string what = ToUtf8(name);
    auto* wide = const_cast<LPOLESTR>(reinterpret_cast<const OLECHAR*>(name.c_str()));
    DISPID id = DISPID_UNKNOWN;
    ThrowIfFailed(object_->GetIDsOfNames(IID_NULL, &wide, 1, LOCALE_USER_DEFAULT, &id), what);

    // Invoke takes the arguments last first.
    std::vector<VARIANT> reversed;
    reversed.reserve(args.size());
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) reversed.push_back(*arg->Get());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &put;
        params.cNamedArgs = 1;
    }
    Variant result;
    EXCEPINFO info{};
    UINT badArgument = 0;
    const HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                       flags == DISPATCH_PROPERTYPUT ? nullptr : result.Out(), &info, &badArgument);
    if (FAILED(hr)) throw ErrorOf(hr, info, what);
    return result;
}

Variant Dispatch::Get(const std::u16string& name, std::vector<Variant> args) const {
    return Invoke(name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}

Variant Dispatch::Call(const std::u16string& name, std::vector<Variant> args) const {
    return Invoke(name, DISPATCH_METHOD, args);
}

void Dispatch::Put(const std::u16string& name, Variant value) const {
    std::vector<Variant> args;
    args.push_back(std::move(value));
    Invoke(name, DISPATCH_PROPERTYPUT, args);
}

ComPtr<IDispatch> Dispatch::ObjectOrNothing(const std::u16string& name, std::vector<Variant> args) const {
    ComPtr<IDispatch> object;
    object.Attach(Get(name, std::move(args)).AsObject());
    return object;
}

Dispatch Dispatch::Object(const std::u16string& name, std::vector<Variant> args) const {
    return Dispatch(ObjectOrNothing(name, std::move(args)));
}

}  // namespace tavrolin::com
