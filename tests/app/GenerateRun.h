#pragma once

#include "app/Commands.h"

#include <filesystem>
#include <fstream>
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

// The text with each \n turned into CR LF.
inline std::string Crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tavrolin::testing
