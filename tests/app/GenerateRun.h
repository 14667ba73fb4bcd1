/*
 * Lets tests run the generate command inside their own process, collecting its exit status and
 * both text streams in one value to compare.
 */
#pragma once

#include "app/Commands.h"

#include <sstream>
#include <string>
#include <vector>

namespace tavrolin::testing {

struct GenerateResult {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs `tavrolin generate ARGS` in-process.
inline GenerateResult Generate(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunGenerate(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace tavrolin::testing
