// The private-profile functions on arbitrary initialisation files: a read finds what a write
// stored, a write changes only its own key, and no buffer size reads or writes out of bounds.

#include "FuzzInput.h"
#include "base/TextHelpers.h"
#include "base/AnsiCodePage.h"
#include "platform/os/AnsiTextFile.h"
#include "platform/os/Files.h"
#include "platform/os/PrivateProfile.h"
#include "platform/os/ProfileText.h"

#include <filesystem>
#include <unistd.h>

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

constexpr std::u16string_view kAlphabet = u"[]= \t;\"'aAbBkK\r\n\x0c\u00e9";

std::u16string Trim(const std::u16string& text) {
    const auto first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos) return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

std::u16string Unquote(const std::u16string& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = MakeScratchFolder("profile") / "test.ini";
    return file;
}

void CheckLines(FuzzedDataProvider& input) {
    std::vector<std::u16string> lines = SplitAnsiLines(input.ConsumeRandomLengthString(512));
    for (int step = 0; step < 4 && input.remaining_bytes() > 0; ++step) {
        const std::u16string section = TakeTextFrom(input, kAlphabet, 6);
        const std::u16string key = TakeTextFrom(input, kAlphabet, 6);
        const std::u16string value = TakeTextFrom(input, kAlphabet, 8);
        const std::u16string otherSection = TakeTextFrom(input, kAlphabet, 4);
        const std::u16string otherKey = TakeTextFrom(input, kAlphabet, 4);
        if (!IsWritableProfileEntry(section, key, value)) continue;

        const auto otherBefore = FindProfileValue(lines, otherSection, otherKey);
        const std::vector<std::u16string> before = lines;
        SetProfileValue(lines, section, key, value);
        FUZZ_CHECK(FindProfileValue(lines, section, key) == Unquote(Trim(value)));

        // Another key keeps its value (unless it is the same key, told apart as the lookup does).
        const bool sameKey = TextEquals(Trim(otherSection), Trim(section)) && TextEquals(Trim(otherKey), Trim(key));
        if (!sameKey) FUZZ_CHECK(FindProfileValue(lines, otherSection, otherKey) == otherBefore);

        // A key is replaced where it stands, or new lines are inserted; every other line stays.
        FUZZ_CHECK(lines.size() >= before.size() && lines.size() <= before.size() + 3);
        if (lines.size() == before.size()) {
            std::size_t changed = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) changed += lines[i] != before[i];
            FUZZ_CHECK(changed <= 1);
        } else {
            std::size_t kept = 0;
            for (std::size_t j = 0; kept < before.size() && j < lines.size(); ++j)
                if (lines[j] == before[kept]) ++kept;
            FUZZ_CHECK(kept == before.size());
        }
    }
}

void CheckFile(FuzzedDataProvider& input) {
    const std::filesystem::path& file = ScratchFile();
    ReplaceFileAtomically(file, input.ConsumeRandomLengthString(512));
    const std::string section = input.ConsumeRandomLengthString(8);
    const std::string key = input.ConsumeRandomLengthString(8);
    const std::string value = input.ConsumeRandomLengthString(16);
    const std::string fallback = input.ConsumeRandomLengthString(8);
    const auto size = input.ConsumeIntegralInRange<std::uint32_t>(0, 40);

    // Exactly `size` bytes, so that ASan sees any write past the end.
    std::vector<char> buffer(size, '#');
    const std::uint32_t n =
        GetPrivateProfileStringA(section, key, fallback, buffer.data(), size, file.string());
    if (size == 0) FUZZ_CHECK(n == 0);
    else FUZZ_CHECK(n < size && buffer[n] == '\0');

    if (WritePrivateProfileStringA(section, key, value, file.string())) {
        std::vector<char> back(256);
        const std::uint32_t m = GetPrivateProfileStringA(section, key, "***", back.data(), 256, file.string());
        const std::u16string expected = Unquote(Trim(DecodeAnsi(value)));
        FUZZ_CHECK(DecodeAnsi(std::string(back.data(), m)) == expected.substr(0, 255));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    if (input.ConsumeIntegralInRange(0, 3) == 0) CheckFile(input);
    else CheckLines(input);
    return 0;
}
