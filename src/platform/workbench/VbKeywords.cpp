#include "platform/workbench/VbKeywords.h"

#include "base/TextHelpers.h"

#include <array>
#include <string>
#include <unordered_map>

namespace tavrolin::workbench {

namespace {

using namespace std::string_view_literals;

constexpr std::array kKeywords = {
    u"AddressOf"sv, u"Alias"sv,    u"And"sv,        u"As"sv,       u"Attribute"sv, u"Boolean"sv,    u"ByRef"sv,
    u"Byte"sv,      u"ByVal"sv,    u"Call"sv,       u"Case"sv,     u"Close"sv,     u"Const"sv,      u"Currency"sv,
    u"Date"sv,      u"Declare"sv,  u"Dim"sv,        u"Do"sv,       u"Double"sv,    u"Each"sv,       u"Else"sv,
    u"ElseIf"sv,    u"Empty"sv,    u"End"sv,        u"Enum"sv,     u"Erase"sv,     u"Error"sv,      u"Event"sv,
    u"Exit"sv,      u"Explicit"sv, u"False"sv,      u"For"sv,      u"Friend"sv,    u"Function"sv,   u"Get"sv,
    u"Global"sv,    u"GoSub"sv,    u"GoTo"sv,       u"If"sv,       u"Implements"sv, u"In"sv,        u"Integer"sv,
    u"Is"sv,        u"Let"sv,      u"Lib"sv,        u"Like"sv,     u"Long"sv,      u"Loop"sv,       u"Me"sv,
    u"Mod"sv,       u"New"sv,      u"Next"sv,       u"Not"sv,      u"Nothing"sv,   u"Null"sv,       u"Object"sv,
    u"On"sv,        u"Open"sv,     u"Option"sv,     u"Optional"sv, u"Or"sv,        u"ParamArray"sv, u"Preserve"sv,
    u"Private"sv,   u"Property"sv, u"Public"sv,     u"RaiseEvent"sv, u"ReDim"sv,   u"Rem"sv,        u"Resume"sv,
    u"Return"sv,    u"Select"sv,   u"Set"sv,        u"Single"sv,   u"Static"sv,    u"Step"sv,       u"Stop"sv,
    u"String"sv,    u"Sub"sv,      u"Then"sv,       u"To"sv,       u"True"sv,      u"Type"sv,       u"TypeOf"sv,
    u"Until"sv,     u"Variant"sv,  u"Wend"sv,       u"While"sv,    u"With"sv,      u"WithEvents"sv, u"Xor"sv,
};

std::u16string Folded(std::u16string_view word) {
    std::u16string folded(word);
    for (char16_t& c : folded) c = FoldAscii(c);
    return folded;
}

}  // namespace

std::span<const std::u16string_view> VbKeywords() { return kKeywords; }

std::optional<std::u16string_view> KeywordSpelling(std::u16string_view word) {
    static const std::unordered_map<std::u16string, std::u16string_view> byFolded = [] {
        std::unordered_map<std::u16string, std::u16string_view> map;
        for (const std::u16string_view keyword : kKeywords) map.emplace(Folded(keyword), keyword);
        return map;
    }();
    if (word.size() > 10) return std::nullopt;
    const auto found = byFolded.find(Folded(word));
    if (found == byFolded.end()) return std::nullopt;
    return found->second;
}

}  // namespace tavrolin::workbench
