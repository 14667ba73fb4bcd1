#pragma once

// The test host's side of IDispatch: objects that answer calls by name, as the IDE's objects
// do, over the built-in host's vbide objects.

#include "platform/com/ComValues.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <oaidl.h>

namespace tavrolin::comhost {

// The arguments of one call, in the order VB writes them; a property put's value is the last.
class CallArgs {
public:
    explicit CallArgs(DISPPARAMS& params);
    std::size_t Count() const { return params_.cArgs; }
    std::int32_t Long(std::size_t at) const;
    bool Boolean(std::size_t at) const;
    std::u16string Text(std::size_t at) const;
    // The object of the argument, with a reference of the caller's; null for Nothing.
    IDispatch* Object(std::size_t at) const;
    // A Long the callee writes (VT_BYREF | VT_I4).
    LONG& RefLong(std::size_t at) const;

private:
    const VARIANT& At(std::size_t at) const;
    DISPPARAMS& params_;
};

// A member: what it does when got or called (its result into `result`), and when assigned.
struct HostMember {
    std::u16string Name;
    std::function<void(const CallArgs& args, com::Variant& result)> Get;
    std::function<void(const CallArgs& args)> Put;
};

// An object of these members, with one reference, the caller's; `native` is the vbide object
// it stands for, found again by NativeOf. A member's VbError reaches the caller as an exception
// with its number and text.
IDispatch* MakeHostObject(std::vector<HostMember> members, std::shared_ptr<void> native);
// The vbide object behind one of ours; null for any other object.
std::shared_ptr<void> NativeOf(IDispatch* object);

// A result that is an object: held by the variant.
void SetObject(com::Variant& result, IDispatch* object);

}  // namespace tavrolin::comhost
