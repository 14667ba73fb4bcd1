#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavrolin {

// The options of `tavrolin generate`. A field left empty (nullopt) was not given; its default is
// the dialog's: the member variable proposed from the name, the data-type rule for the object box.
struct GenerateOptions {
    std::optional<std::u16string> Name;
    std::optional<std::u16string> Arguments;
    std::optional<std::u16string> MemberVariable;
    std::optional<std::u16string> InitValue;
    std::optional<std::u16string> DataType;
    std::optional<std::int32_t> ObjectState;
    std::optional<std::int32_t> Kind;
    std::optional<std::int32_t> Scope;
    std::optional<std::u16string> Description;  // line breaks as CR LF
    bool DefaultMember = false;
    bool Remember = false;                 // store the request in the history and save it
    std::optional<std::u16string> Recall;  // start from this remembered record
    bool Help = false;
    // Insert into a module file, or into a component of a project, instead of printing.
    std::optional<std::string> InsertFile;
    std::optional<std::string> ProjectFile;  // its class modules also count as object types
    std::optional<std::u16string> Component;
    std::optional<std::int32_t> Line;  // file line of the caret, from 1
    // Wrap every field of the module in a property, the state in a private Type with WrapInType.
    bool Encapsulate = false;
    bool WrapInType = false;
    // Add the procedures the project's interface of this name needs to the class that implements it.
    std::optional<std::u16string> Implement;
};

// A command line that cannot be used; what() says why, in one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How an option takes its argument.
enum class OptionArgument {
    None,       // a switch
    OneLine,    // UTF-8 text without line breaks
    MultiLine,  // UTF-8 text; every line break becomes CR LF
    Raw,        // bytes as given (file names)
};

// One row of the option table: the handler stores the argument (already checked for its kind)
// and throws UsageError for a value it cannot take.
struct OptionRow {
    const char* Name;
    OptionArgument Argument;
    void (*Apply)(GenerateOptions& options, const std::string& value);
};

const std::vector<OptionRow>& GenerateOptionTable();

// The argument of --line: a file line from 1. Throws UsageError.
std::int32_t ParseLineNumber(const std::string& value);

// Accepts "--opt VALUE" and "--opt=VALUE"; a repeated option keeps its last value.
// Throws UsageError.
GenerateOptions ParseGenerateOptions(const std::vector<std::string>& args);

}  // namespace tavrolin
