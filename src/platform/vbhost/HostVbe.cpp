/*
 * Creates the command bars and event source along with the root object.
 */
#include "platform/vbhost/HostVbe.h"

namespace tavrolin::vbhost {

HostVbe::HostVbe()
    : commandBars_(std::make_shared<HostCommandBars>()), events_(std::make_shared<HostEvents>()) {}

}  // namespace tavrolin::vbhost
