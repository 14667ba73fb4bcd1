// Runs one of the program's file writers from the command line, so that the failure-injection
// tests can run it in a child process under the fault library or a file size limit.
//   replace FILE TEXT                     ReplaceFileAtomically
//   profile FILE SECTION KEY VALUE        WritePrivateProfileStringA; prints 1 or 0
// A raised error is printed as "NUMBER: DESCRIPTION" on standard error, with exit status 1.

#include "core/VbError.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/Utf8.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

int Run(const std::vector<std::string>& args) {
    using namespace tavrolin;
    const std::string& command = args.at(0);
    if (command == "replace" && args.size() == 3) {
        ReplaceFileAtomically(args[1], args[2]);
        return 0;
    }
    if (command == "profile" && args.size() == 5) {
        std::cout << (WritePrivateProfileStringA(args[2], args[3], args[4], args[1]) ? "1" : "0");
        return 0;
    }
    std::cerr << "usage: tavrolin_fault_driver replace|profile ARGS...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const tavrolin::VbError& error) {
        std::cerr << error.Number() << ": " << tavrolin::ToUtf8(error.Description()) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "unexpected: " << error.what() << "\n";
        return 3;
    }
}
