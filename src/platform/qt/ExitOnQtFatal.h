#pragma once

#include <QtGlobal>

#include <string>

namespace tavrolin::qt {

// Until the returned handler is installed again, a fatal Qt message (a display that cannot be
// opened) ends the process with status 1 after `report` got its cause, instead of aborting.
// The cause is the first warning Qt gave, which names it; the fatal message itself is generic.
QtMessageHandler ExitOnQtFatal(void (*report)(const std::string& cause));

}  // namespace tavrolin::qt
