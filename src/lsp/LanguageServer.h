#pragma once

#include <iosfwd>
#include <string>

namespace tavrolin::lsp {

// Serves the protocol on the two file descriptors until the client sends exit or closes its end.
// A stream that cannot be framed ends the server with a message on `err`. Returns the exit
// status: 0 after shutdown and exit, 1 otherwise.
int RunLanguageServer(int in, int out, std::ostream& err, const std::string& version);

}  // namespace tavrolin::lsp
