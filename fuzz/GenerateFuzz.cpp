// `tavrolin generate` on arbitrary command lines: option parsing, the dialog's inputs,
// validation, generation and the printed text. Options that name files are left out. The same
// words also go through the ide command's argument parser.

#include "FuzzInput.h"
#include "app/Commands.h"
#include "app/IdeArguments.h"
#include "app/GenerateOptions.h"
#include "base/Utf8.h"

#include <sstream>
#include <string_view>

using namespace tavrolin;
using namespace tavrolin::fuzz;

namespace {

bool NamesAFile(std::string_view word) {
    for (std::string_view option : {"--insert", "--project", "--component", "--line", "--remember"})
        if (word.starts_with(option)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const auto& table = GenerateOptionTable();
    std::vector<std::string> args;
    while (input.remaining_bytes() > 0 && args.size() < 24) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:  // an option of the table, then a value
        case 1: {
            const OptionRow& option = table[input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)];
            args.emplace_back(option.Name);
            if (option.Argument != OptionArgument::None) args.push_back(input.ConsumeRandomLengthString(40));
            break;
        }
        case 2:  // an option with "=" and a value
            args.push_back(std::string(table[input.ConsumeIntegralInRange<std::size_t>(0, table.size() - 1)].Name) +
                           "=" + input.ConsumeRandomLengthString(40));
            break;
        default:  // any word
            args.push_back(input.ConsumeRandomLengthString(40));
        }
    }
    try {
        const IdeArguments ide = ParseIdeArguments(args);
        FUZZ_CHECK(!ide.Path.empty() && ide.Line >= 1);
    } catch (const UsageError& error) {
        FUZZ_CHECK(*error.what() != '\0');
    }
    std::erase_if(args, [](const std::string& word) { return NamesAFile(word); });

    std::ostringstream out;
    std::ostringstream err;
    const int status = RunGenerate(args, out, err);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2);
    const std::string text = out.str();
    bool help = false;
    try {
        help = ParseGenerateOptions(args).Help;
    } catch (const UsageError&) {
    }
    if (status == 0 && help) {
        FUZZ_CHECK(text == GenerateUsageText());
    } else if (status == 0) {
        FUZZ_CHECK(!text.empty());
        FUZZ_CHECK(ToUtf8(FromUtf8(text)) == text);
        // Every line ends in CR LF; a lone CR or LF never reaches the output.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
            if (text[i] == '\r') FUZZ_CHECK(i + 1 < text.size() && text[i + 1] == '\n');
        }
        FUZZ_CHECK(err.str().empty());
    } else {
        FUZZ_CHECK(text.empty());
        FUZZ_CHECK(!err.str().empty());
    }
    return 0;
}
