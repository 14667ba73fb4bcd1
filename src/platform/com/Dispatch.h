#pragma once

#include "platform/com/ComValues.h"

#include <string>
#include <vector>

#include <wrl/client.h>

namespace tavrolin::com {

using Microsoft::WRL::ComPtr;

// An object reached through IDispatch by the names of its members, as VB's late binding
// reaches it: each call asks GetIDsOfNames for the name and Invoke for the call, the arguments
// in the order VB writes them. A failure throws VbError with the callee's number and text.
class Dispatch {
public:
    // `object` may not be null (error 91).
    explicit Dispatch(ComPtr<IDispatch> object);

    // A property's value, or a function's result (DISPATCH_PROPERTYGET | DISPATCH_METHOD).
    Variant Get(const std::u16string& name, std::vector<Variant> args = {}) const;
    // A method called for its effect; its result, when it has one.
    Variant Call(const std::u16string& name, std::vector<Variant> args = {}) const;
    // Assigns a property (DISPATCH_PROPERTYPUT).
    void Put(const std::u16string& name, Variant value) const;
    // An object property or result; error 91 when it is Nothing.
    Dispatch Object(const std::u16string& name, std::vector<Variant> args = {}) const;
    // The same, with null for Nothing.
    ComPtr<IDispatch> ObjectOrNothing(const std::u16string& name, std::vector<Variant> args = {}) const;

    IDispatch* Get() const { return object_.Get(); }

private:
    Variant Invoke(const std::u16string& name, WORD flags, std::vector<Variant>& args) const;

    ComPtr<IDispatch> object_;
};

}  // namespace tavrolin::com
