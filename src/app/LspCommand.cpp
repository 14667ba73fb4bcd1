#include "app/Commands.h"
#include "app/Version.h"
#include "lsp/LanguageServer.h"

#include <iostream>

namespace tavrolin {

int RunLsp(const std::vector<std::string>& args) {
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        std::cout << "  tavrolin lsp                     language server on standard input and output\n";
        return 0;
    }
    // Editors add their own switches (--stdio); the protocol runs on the standard streams anyway.
    return lsp::RunLanguageServer(0, 1, std::cerr, TAVROLIN_VERSION);
}

}  // namespace tavrolin
