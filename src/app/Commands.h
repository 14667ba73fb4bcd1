#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tavrolin {

// `tavrolin generate ...`: args are the words after "generate".
int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// `tavrolin lsp`: the language server on the standard streams; args are the words after "lsp".
int RunLsp(const std::vector<std::string>& args);

// `tavrolin dialog PATH ...`: args are the words after "dialog".
int RunDialog(int argc, char** argv, const std::vector<std::string>& args);

// `tavrolin ide [PATH] ...`: args are the words after "ide".
int RunWorkbench(int argc, char** argv, const std::vector<std::string>& args);

// `tavrolin [STATE]`: commandLine is what follows the program name, as one text.
int RunStandalone(int argc, char** argv, const std::string& commandLine);

// A window command: `dialog`, `ide` or the dialog on its own, as `args` (the words after the
// program name) say.
int RunWindowCommand(int argc, char** argv, const std::vector<std::string>& args);

// The usage text of `tavrolin --help`.
std::string UsageText();

// The usage text of `tavrolin generate --help`.
std::string GenerateUsageText();

}  // namespace tavrolin
