#pragma once

// Helpers that turn a fuzzer's bytes into the texts the library works on.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <cstdlib>
#include <string>

namespace tavrolin::fuzz {

// 16-bit text from pairs of bytes, so every code unit (lone surrogates too) can appear.
inline std::u16string TakeText16(FuzzedDataProvider& input, std::size_t maxUnits) {
    std::u16string text;
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text += static_cast<char16_t>(input.ConsumeIntegral<std::uint16_t>());
    return text;
}

// 16-bit text over a small alphabet, so delimiters and keywords are met often.
inline std::u16string TakeTextFrom(FuzzedDataProvider& input, std::u16string_view alphabet,
                                   std::size_t maxUnits) {
    std::u16string text;
    const std::size_t units = input.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    for (std::size_t i = 0; i < units && input.remaining_bytes() > 0; ++i)
        text += alphabet[input.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)];
    return text;
}

// A fresh folder for the files a target writes: in memory where possible, where a sync is cheap.
inline std::filesystem::path MakeScratchFolder(const char* name) {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) && ::access(shm.c_str(), W_OK) == 0
            ? shm
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / (std::string("tavrolin-") + name + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::abort();
    // Removed when the fuzzer exits.
    struct Remover {
        std::filesystem::path folder;
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static Remover remover{pattern};
    return pattern;
}

// What a target prints about its state when an invariant breaks (set it per input).
inline std::function<void()>& FailureContext() {
    static std::function<void()> context;
    return context;
}

// Stops the run with a message: an invariant that must always hold did not.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    if (FailureContext()) FailureContext()();
    std::abort();
}

#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) ::tavrolin::fuzz::Fail(#condition); \
    } while (false)

}  // namespace tavrolin::fuzz
