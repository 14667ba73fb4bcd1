// Runs one of the program's file writers (FileWriters.h) from the command line, so that the
// failure-injection tests can run it in a child process under the fault library or a file size
// limit.
// A raised error is printed as "NUMBER: DESCRIPTION" on standard error, with exit status 1.

#include "FileWriters.h"

#include "base/Utf8.h"
#include "base/VbError.h"
#include "platform/os/ProgramStart.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const auto args = tavrolin::CommandLineArguments(argc, argv);
        const int status = args.size() > 1 ? tavrolin::testing::RunFileWriter({args.begin() + 1, args.end()}, std::cout) : 2;
        if (status == 2) std::cerr << "usage: tavrolin_fault_driver replace|profile|history|module ARGS...\n";
        return status;
    } catch (const tavrolin::VbError& error) {
        std::cerr << error.Number() << ": " << tavrolin::ToUtf8(error.Description()) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "unexpected: " << error.what() << "\n";
        return 3;
    }
}
