#include "lsp/RequestJson.h"

#include "base/VbError.h"
#include "base/Utf8.h"
#include "vbtext/LineEnds.h"

#include <span>
#include <string>
#include <string_view>

namespace tavrolin::lsp {

namespace {

std::u16string Text(const nlohmann::json& json, const char* key) {
    return json.contains(key) ? FromUtf8(json.at(key).get<std::string>()) : std::u16string();
}

// 0-3, or one of the words, as `generate` takes them.
std::int32_t OptionIndex(const nlohmann::json& value, std::span<const std::string_view> words) {
    if (value.is_number_integer()) {
        const auto index = value.get<std::int64_t>();
        return index < INT32_MIN || index > INT32_MAX ? INT32_MIN : static_cast<std::int32_t>(index);
    }
    const std::string word = value.get<std::string>();
    std::int32_t index = 0;
    for (const std::string_view candidate : words) {
        if (word == candidate || word == std::to_string(index)) return index;
        ++index;
    }
    throw VbError(vberr::InvalidPropertyValue, FromUtf8("Invalid property value: \"" + word + "\""));
}

}  // namespace

nlohmann::json RequestToJson(const PropertyRequest& request) {
    return {{"name", ToUtf8(request.Name)},
            {"arguments", ToUtf8(request.Arguments)},
            {"memberVariable", ToUtf8(request.MemberVariable)},
            {"initValue", ToUtf8(request.InitValue)},
            {"dataType", ToUtf8(request.DataType)},
            {"objectState", request.ObjectState},
            {"kind", static_cast<std::int32_t>(request.Kind)},
            {"scope", static_cast<std::int32_t>(request.Scope)},
            {"description", ToUtf8(request.Description)},
            {"defaultMember", request.DefaultMember},
            {"userDefinedType", request.UserDefinedType},
            {"memberDeclared", request.MemberDeclared}};
}

void EnterDialogFields(const nlohmann::json& fields, HeadlessDialog& inputs) {
    if (!fields.is_object()) throw nlohmann::json::type_error::create(302, "the fields must be an object", &fields);
    inputs.SetName(Text(fields, "name"));
    if (fields.contains("arguments")) inputs.SetArguments(Text(fields, "arguments"));
    if (fields.contains("memberVariable")) inputs.SetMemberVariable(Text(fields, "memberVariable"));
    if (fields.contains("initValue")) inputs.SetInitValue(Text(fields, "initValue"));
    if (fields.contains("dataType")) inputs.SetDataType(Text(fields, "dataType"));
    if (fields.contains("objectState")) {
        const auto state = fields.at("objectState").get<std::int64_t>();
        inputs.SetObjectState(state < 0 || state > 2 ? -1 : static_cast<std::int32_t>(state));
    }
    if (fields.contains("kind"))
        inputs.SelectKind(OptionIndex(fields.at("kind"), kPropertyKindNames));
    if (fields.contains("scope"))
        inputs.SelectScope(OptionIndex(fields.at("scope"), kScopeNames));
    if (fields.contains("description")) inputs.SetDescription(vbtext::WithCrLfBreaks(Text(fields, "description")));
    if (fields.contains("defaultMember")) inputs.SetDefaultMember(fields.at("defaultMember").get<bool>());
}

bool MemberDeclaredIn(const nlohmann::json& fields) {
    return fields.is_object() && fields.value("memberDeclared", false);
}

}  // namespace tavrolin::lsp
