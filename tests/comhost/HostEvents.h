#pragma once

#include "vbide/VBIDE.h"

#include <memory>

#include <oaidl.h>

namespace tavrolin::comhost {

// The events of one command bar control as the IDE hands them out: an object whose connection
// point for the control events' dispinterface takes a sink; the built-in host's Click then
// calls the sink's Invoke with DISPID 1, the control and handled and CancelDefault by reference.
// One reference, the caller's.
IDispatch* DispatchOfCommandBarEvents(std::shared_ptr<vbide::CommandBarEvents> events);

}  // namespace tavrolin::comhost
