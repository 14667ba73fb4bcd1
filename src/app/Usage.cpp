#include "app/Commands.h"

#include "core/PropertyRequest.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace tavrolin {

namespace {

// "      --OPTION a|b|c", then "(or 0-N)" at the column the option texts share.
std::string NamedChoiceLine(std::string_view option, std::span<const std::string_view> names) {
    std::string line = "      --" + std::string(option) + " ";
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? "|" : "") + std::string(names[i]);
    line.resize(std::max<std::size_t>(line.size() + 3, 58), ' ');
    return line + "(or 0-" + std::to_string(names.size() - 1) + ")\n";
}

}  // namespace

std::string GenerateUsageText() {
    return "  tavrolin generate --name NAME [options]\n"
           "                                   print the text Copy would put on the clipboard (UTF-8, CR LF)\n"
           "      --args TEXT                  the property's parameters, e.g. \"ByVal Index As Long\"\n"
           "      --var NAME                   member variable (default m_NAME; empty: none)\n"
           "      --init TEXT                  initial value of the member variable\n"
           "      --type TYPE                  data type (default String)\n"
           "      --object 0|1|2               object box: unchecked, checked, grayed\n"
           "                                   (default: set by the data type)\n" +
           NamedChoiceLine("kind", kPropertyKindNames) + NamedChoiceLine("scope", kScopeNames) +
           "      --description TEXT           header comment; each line break starts a comment line\n"
           "      --default                    make the inserted property the default member\n"
           "      --recall NAME                start from the remembered property NAME (--name optional);\n"
           "                                   the other options override its fields\n"
           "      --remember                   after the output, remember the property in the history file\n"
           "                                   (TAVROLIN_HISTORY; else tavrolin.INI beside the program, or in\n"
#ifdef _WIN32
           "                                   %APPDATA%\\Tavrolin\\ when the program's folder is read-only)\n"
#else
           "                                   $XDG_DATA_HOME/tavrolin/ when the program's folder is read-only)\n"
#endif
           "      --insert FILE [--line N]     insert into the module file instead, the caret on its file\n"
           "                                   line N (default: the first line the code window shows)\n"
           "      --project VBP                the project's class modules count as object types;\n"
           "        --component NAME [--line N]  insert into that component of the project\n"
           "  tavrolin generate --encapsulate [--wrap-in-type] (--insert FILE | --project VBP --component NAME)\n"
           "                                   wrap every module-level variable no property wraps yet in a\n"
           "                                   property, as successive Inserts; --wrap-in-type keeps them in\n"
           "                                   one Private Type (T and the class name) held by `this`\n"
           "  tavrolin generate --implement INTERFACE --project VBP --component NAME\n"
           "                                   give the class that Implements INTERFACE the private procedures\n"
           "                                   of the interface's members it lacks (INTERFACE_Member)\n"
           "    a file another program holds locked is waited for, at most TAVROLIN_LOCK_TIMEOUT seconds\n"
           "    (default 30)\n"
           "    exit status: 0 done, 1 failure, 2 input refused or usage error\n";
}

std::string UsageText() {
    return "Usage:\n"
           "  tavrolin [STATE]                 register the add-in (STATE 1: load with the IDE) and\n"
           "                                   show the dialog with Copy only\n"
           "  tavrolin ide [PATH] [--component NAME] [--line N] [--connect]\n"
           "                                   the workbench: a project (.vbp) or module in an IDE window;\n"
           "                                   --connect also opens the dialog at once\n"
           "  tavrolin dialog PATH [--component NAME] [--line N]\n"
           "                                   only the dialog, over the project or module, the caret on\n"
           "                                   file line N; each Insert is saved at once\n" +
           GenerateUsageText() +
           "  tavrolin lsp                     language server (LSP) on standard input and output\n"
           "  tavrolin --help | --version\n";
}

}  // namespace tavrolin
