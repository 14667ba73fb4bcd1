#include "app/Commands.h"

namespace tavrolin {

std::string UsageText() {
    return "Usage:\n"
           "  tavrolin [STATE]                 register the add-in (STATE 1: load with the IDE) and\n"
           "                                   show the dialog with Copy only\n"
           "  tavrolin ide PATH [--component NAME] [--line N]\n"
           "                                   open a project or module and show the dialog as an add-in\n"
           "  tavrolin generate --name NAME [options]\n"
           "                                   print the text Copy would put on the clipboard\n"
           "  tavrolin --help | --version\n";
}

}  // namespace tavrolin
