#include "app/IdeArguments.h"

#include "app/GenerateOptions.h"
#include "base/Utf8.h"

namespace tavrolin {

IdeArguments ParseIdeArguments(const std::vector<std::string>& args, IdeCommandKind kind) {
    IdeArguments result;
    bool havePath = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (!word.starts_with("--")) {
            if (havePath) throw UsageError("unexpected argument '" + word + "'");
            result.Path = word;
            havePath = true;
            continue;
        }
        const std::size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        if (name == "--connect" && kind == IdeCommandKind::Workbench && equals == std::string::npos) {
            result.Connect = true;
            continue;
        }
        if (name != "--component" && name != "--line") throw UsageError("unknown option '" + name + "'");
        std::string value;
        if (equals != std::string::npos) {
            value = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            throw UsageError(name + " needs an argument");
        }
        if (name == "--line") result.Line = ParseLineNumber(value);
        else result.Component = FromUtf8(value);
    }
    if (kind == IdeCommandKind::Dialog && (!havePath || result.Path.empty()))
        throw UsageError("the project or module file PATH is required");
    if (havePath && result.Path.empty()) throw UsageError("PATH is empty");
    if (result.Connect && result.Path.empty()) throw UsageError("--connect needs a project or module file PATH");
    return result;
}

}  // namespace tavrolin
