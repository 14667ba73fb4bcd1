// Windows-1252 and UTF-8 conversion on arbitrary bytes and 16-bit texts.

#include "FuzzInput.h"
#include "base/AnsiCodePage.h"
#include "base/Utf8.h"

using namespace tavrolin;
using namespace tavrolin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Every byte sequence survives a decode and encode unchanged.
    const std::u16string decoded = DecodeAnsi(bytes);
    FUZZ_CHECK(decoded.size() == bytes.size());
    FUZZ_CHECK(EncodeAnsi(decoded) == bytes);

    // UTF-8: decoding never fails, and what it decodes to encodes to UTF-8 that decodes the same.
    const std::u16string fromUtf8 = FromUtf8(bytes);
    FUZZ_CHECK(FromUtf8(ToUtf8(fromUtf8)) == fromUtf8);

    // Any 16-bit text encodes to one byte per character (a surrogate pair counting as one).
    FuzzedDataProvider input(data, size);
    const std::u16string text = TakeText16(input, 256);
    const std::string ansi = EncodeAnsi(text);
    FUZZ_CHECK(ansi.size() <= text.size());
    (void)ToUtf8(text);
    return 0;
}
