// ReplaceText, FindFirstOf, FindText and IsValidName on arbitrary texts.

#include "FuzzInput.h"
#include "base/TextHelpers.h"

using namespace tavrolin;
using namespace tavrolin::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto mode = input.ConsumeBool() ? CompareMode::TextCompare : CompareMode::ExactCompare;
    constexpr std::u16string_view alphabet = u"aAbB\"'; _\r\n\x0c\u00e9\u00c9\xD800";
    const bool small = input.ConsumeBool();
    const std::u16string searched = small ? TakeTextFrom(input, alphabet, 3) : TakeText16(input, 3);
    const std::u16string replacement = small ? TakeTextFrom(input, alphabet, 4) : TakeText16(input, 4);
    const std::u16string text = small ? TakeTextFrom(input, alphabet, 64) : TakeText16(input, 64);
    const auto start = input.ConsumeIntegral<std::int32_t>();

    if (!searched.empty()) {
        const std::u16string replaced = ReplaceText(text, searched, replacement, mode);
        const auto grow = static_cast<std::ptrdiff_t>(replacement.size()) -
                          static_cast<std::ptrdiff_t>(searched.size());
        const auto delta = static_cast<std::ptrdiff_t>(replaced.size()) -
                           static_cast<std::ptrdiff_t>(text.size());
        FUZZ_CHECK(grow == 0 ? delta == 0 : delta % grow == 0 && delta / grow >= 0);
        FUZZ_CHECK(ReplaceText(text, searched, searched, CompareMode::ExactCompare) == text);
        FUZZ_CHECK(ToLowerAscii(ReplaceText(text, searched, searched, mode)) == ToLowerAscii(text));
    }

    const std::int32_t first = FindFirstOf(start < 1 ? 1 : start, text, searched, mode);
    FUZZ_CHECK(first >= 0 && first <= static_cast<std::int32_t>(text.size()));
    if (first > 0) FUZZ_CHECK(first >= start);

    const std::int32_t found = FindText(start < 1 ? 1 : start, text, searched, mode);
    FUZZ_CHECK(found >= 0 && found <= static_cast<std::int32_t>(text.size()) + 1);
    if (found > 0 && !searched.empty())
        FUZZ_CHECK(TextEquals(text.substr(static_cast<std::size_t>(found - 1), searched.size()), searched) ||
                   mode == CompareMode::ExactCompare);

    const bool valid = IsValidName(text, input.ConsumeBool(), input.ConsumeBool());
    if (valid) FUZZ_CHECK(!text.empty());
    return 0;
}
