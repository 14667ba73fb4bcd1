#include "app/GenerateOptions.h"

#include "base/PathText.h"
#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "core/PropertyRequest.h"
#include "vbtext/LineEnds.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <string_view>

namespace tavrolin {

namespace {

std::u16string Text(const std::string& value) { return FromUtf8(value); }

// A value given by one of `names` or by its number, 0 to count - 1.
std::int32_t Choice(const std::string& option, const std::string& value, std::span<const std::string_view> names,
                    std::int32_t count) {
    std::int32_t index = 0;
    for (const std::string_view name : names) {
        if (value == name) return index;
        ++index;
    }
    if (value.size() == 1 && value[0] >= '0' && value[0] < '0' + count) return value[0] - '0';
    std::string expected;
    for (const std::string_view name : names) expected += (expected.empty() ? "" : ", ") + std::string(name);
    expected += (expected.empty() ? "" : " or ") + std::string("0 to ") + std::to_string(count - 1);
    throw UsageError(option + " takes " + expected + ", not '" + value + "'");
}

// A value given by one of `names` or by its index.
std::int32_t Choice(const std::string& option, const std::string& value, std::span<const std::string_view> names) {
    return Choice(option, value, names, static_cast<std::int32_t>(names.size()));
}

}  // namespace

std::int32_t ParseLineNumber(const std::string& value) {
    std::int32_t line = 0;
    for (const char c : value) {
        if (c < '0' || c > '9' || line > 99999999) {
            line = 0;
            break;
        }
        line = line * 10 + (c - '0');
    }
    if (line < 1) throw UsageError("--line takes a line number from 1, not '" + value + "'");
    return line;
}

namespace {

bool IsProjectFile(const std::string& path) {
    return ToLowerAscii(FromUtf8(PathToUtf8(PathFromUtf8(path).extension()))) == u".vbp";
}

bool IsWellFormedUtf8(const std::string& value) { return ToUtf8(FromUtf8(value)) == value; }

}  // namespace

const std::vector<OptionRow>& GenerateOptionTable() {
    static const std::vector<OptionRow> table{
        {"--name", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.Name = Text(v); }},
        {"--args", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.Arguments = Text(v); }},
        {"--var", OptionArgument::OneLine,
         [](GenerateOptions& o, const std::string& v) { o.MemberVariable = Text(v); }},
        {"--init", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.InitValue = Text(v); }},
        {"--type", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.DataType = Text(v); }},
        {"--object", OptionArgument::OneLine,
         [](GenerateOptions& o, const std::string& v) { o.ObjectState = Choice("--object", v, {}, 3); }},
        {"--kind", OptionArgument::OneLine,
         [](GenerateOptions& o, const std::string& v) {
             o.Kind = Choice("--kind", v, kPropertyKindNames);
         }},
        {"--scope", OptionArgument::OneLine,
         [](GenerateOptions& o, const std::string& v) {
             o.Scope = Choice("--scope", v, kScopeNames);
         }},
        {"--description", OptionArgument::MultiLine,
         [](GenerateOptions& o, const std::string& v) { o.Description = vbtext::WithCrLfBreaks(Text(v)); }},
        {"--default", OptionArgument::None, [](GenerateOptions& o, const std::string&) { o.DefaultMember = true; }},
        {"--remember", OptionArgument::None, [](GenerateOptions& o, const std::string&) { o.Remember = true; }},
        {"--recall", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.Recall = Text(v); }},
        {"--insert", OptionArgument::Raw, [](GenerateOptions& o, const std::string& v) { o.InsertFile = v; }},
        {"--project", OptionArgument::Raw, [](GenerateOptions& o, const std::string& v) { o.ProjectFile = v; }},
        {"--component", OptionArgument::OneLine,
         [](GenerateOptions& o, const std::string& v) { o.Component = Text(v); }},
        {"--line", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.Line = ParseLineNumber(v); }},
        {"--encapsulate", OptionArgument::None, [](GenerateOptions& o, const std::string&) { o.Encapsulate = true; }},
        {"--wrap-in-type", OptionArgument::None, [](GenerateOptions& o, const std::string&) { o.WrapInType = true; }},
        {"--implement", OptionArgument::OneLine, [](GenerateOptions& o, const std::string& v) { o.Implement = Text(v); }},
        {"--help", OptionArgument::None, [](GenerateOptions& o, const std::string&) { o.Help = true; }},
    };
    return table;
}

GenerateOptions ParseGenerateOptions(const std::vector<std::string>& args) {
    const auto& table = GenerateOptionTable();
    GenerateOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--")) throw UsageError("unexpected argument '" + word + "'");
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const auto option = std::find_if(table.begin(), table.end(),
                                       [&](const OptionRow& s) { return name == s.Name; });
        if (option == table.end()) throw UsageError("unknown option '" + name + "'");

        std::string value;
        if (option->Argument == OptionArgument::None) {
            if (equals != std::string::npos) throw UsageError(name + " takes no argument");
        } else if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError(name + " needs an argument");
        }

        if (option->Argument == OptionArgument::OneLine || option->Argument == OptionArgument::MultiLine) {
            if (!IsWellFormedUtf8(value)) throw UsageError("the argument of " + name + " is not valid UTF-8");
            if (option->Argument == OptionArgument::OneLine && value.find_first_of("\r\n") != std::string::npos)
                throw UsageError("the argument of " + name + " must be one line");
        }
        option->Apply(options, value);
    }
    if (options.WrapInType && !options.Encapsulate) throw UsageError("--wrap-in-type needs --encapsulate");
    if (options.Encapsulate && options.Implement) throw UsageError("--encapsulate and --implement cannot be combined");
    if (options.Encapsulate || options.Implement) {
        const std::string option = options.Encapsulate ? "--encapsulate" : "--implement";
        if (options.Name || options.Recall || options.Remember || options.DefaultMember || options.Line)
            throw UsageError(option + " takes no --name, --recall, --remember, --default or --line: the module "
                             "gives each property");
        if (options.Encapsulate && !options.InsertFile && !options.Component)
            throw UsageError("--encapsulate needs --insert FILE or --project VBP --component NAME");
        if (options.Implement && !options.Component)
            throw UsageError("--implement needs --project VBP --component NAME: the interface is another module of "
                             "the project");
    } else if (!options.Help && !options.Name && !options.Recall) {
        throw UsageError("--name NAME is required (or --recall NAME)");
    }
    // The history keeps a description's line breaks as form feeds, so one typed in would come
    // back as a line break.
    if (options.Remember && options.Description && options.Description->find(u'\f') != std::u16string::npos)
        throw UsageError("a description to remember cannot hold a form feed");
    if (options.InsertFile && options.ProjectFile)
        throw UsageError("--insert and --project cannot be combined; use --project VBP --component NAME");
    if (options.InsertFile && IsProjectFile(*options.InsertFile))
        throw UsageError("--insert takes a module file (.cls .frm .ctl .pag .dob); for a project use --project " +
                         *options.InsertFile + " --component NAME");
    if (options.Component && !options.ProjectFile) throw UsageError("--component needs --project VBP");
    if (options.DefaultMember && !options.InsertFile && !options.Component)
        throw UsageError("--default needs --insert FILE or --component NAME: only an inserted property becomes a "
                         "default member");
    if (options.Line && !options.InsertFile && !options.Component)
        throw UsageError("--line needs --insert FILE or --component NAME");
    return options;
}

}  // namespace tavrolin
