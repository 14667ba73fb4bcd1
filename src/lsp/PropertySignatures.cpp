#include "lsp/PropertySignatures.h"

#include "base/TextHelpers.h"
#include "core/DataTypeRule.h"
#include "vbtext/Keywords.h"
#include "vbtext/Declarators.h"
#include "vbtext/Lexer.h"

#include <map>

namespace tavrolin::lsp {

namespace {

using vbtext::IsKeyword;
using vbtext::ReadWord;
using vbtext::SkipBlanks;
using vbtext::TrimBlanks;

const std::u16string kInconsistent =
    u"Definitions of property procedures for the same property are inconsistent, or property procedure has an "
    u"optional parameter, a ParamArray, or an invalid Set final parameter";

std::u16string_view Word(std::u16string_view text, std::size_t& pos) {
    pos = SkipBlanks(text, pos);
    return ReadWord(text, pos);
}


SignatureParameter TypeOf(std::u16string written, bool array) {
    SignatureParameter type;
    std::u16string folded = ToLowerAscii(written);
    if (const std::size_t dot = folded.rfind(u'.'); dot != std::u16string::npos) folded.erase(0, dot + 1);
    if (array) {
        folded += u"()";
        written += u"()";
    }
    type.Type = std::move(folded);
    type.Written = std::move(written);
    return type;
}

// "As Type" at pos, or a type character just before it; `untyped` when there is neither.
SignatureParameter ReadType(std::u16string_view text, std::size_t pos, char16_t suffix, bool array, bool untypedIsVariant) {
    std::size_t at = pos;
    if (IsKeyword(Word(text, at), "as")) {
        at = SkipBlanks(text, at);
        const std::size_t start = at;
        while (at < text.size() && (vbtext::IsWordChar(text[at]) || text[at] == u'.')) ++at;
        std::u16string written(text.substr(start, at - start));
        at = SkipBlanks(text, at);
        // "As Long()" of a Get that returns an array.
        if (at + 1 < text.size() && text[at] == u'(' && text[SkipBlanks(text, at + 1)] == u')') array = true;
        return TypeOf(std::move(written), array);
    }
    if (const std::u16string_view type = vbtext::TypeOfSuffix(suffix); !type.empty()) return TypeOf(std::u16string(type), array);
    return untypedIsVariant ? TypeOf(u"Variant", array) : SignatureParameter{};
}

std::optional<SignatureParameter> ReadParameter(std::u16string_view text, bool untypedIsVariant) {
    SignatureParameter parameter;
    std::size_t pos = 0;
    std::u16string_view word = Word(text, pos);
    for (;; word = Word(text, pos)) {
        if (IsKeyword(word, "optional")) parameter.Optional = true;
        else if (IsKeyword(word, "paramarray")) parameter.ParamArray = true;
        else if (!IsKeyword(word, "byval") && !IsKeyword(word, "byref")) break;
    }
    if (word.empty()) return std::nullopt;
    const char16_t suffix = pos < text.size() ? text[pos] : u'\0';
    if (!vbtext::TypeOfSuffix(suffix).empty()) ++pos;
    std::size_t after = SkipBlanks(text, pos);
    bool array = false;
    if (after < text.size() && text[after] == u'(') {
        const std::size_t close = text.find(u')', after);
        if (close == std::u16string_view::npos) return std::nullopt;
        array = true;
        after = close + 1;
    }
    SignatureParameter type = ReadType(text, after, suffix, array, untypedIsVariant);
    parameter.Type = std::move(type.Type);
    parameter.Written = std::move(type.Written);
    return parameter;
}

// The parameter list between the parentheses that open at `open`, split at its top-level
// commas; `close` is set past the closing parenthesis.
std::optional<std::vector<std::u16string_view>> SplitParameters(std::u16string_view text, std::size_t open,
                                                                std::size_t& close) {
    std::vector<std::u16string_view> parts;
    int depth = 0;
    bool quoted = false;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"') quoted = !quoted;
        if (quoted) continue;
        if (c == u'(') ++depth;
        else if (c == u')' && depth > 0) --depth;
        else if (c == u')' || (c == u',' && depth == 0)) {
            const std::u16string_view part = TrimBlanks(text.substr(start, i - start));
            if (!part.empty() || c == u',') parts.push_back(part);
            start = i + 1;
            if (c == u')') {
                close = i + 1;
                return parts;
            }
        }
    }
    return std::nullopt;
}

bool Known(const SignatureParameter& type) { return !type.Type.empty(); }

std::u16string Heading(const PropertySignature& signature) {
    const char16_t* kind = signature.Kind == vbide::vbext_pk_Get ? u"Property Get "
                           : signature.Kind == vbide::vbext_pk_Let ? u"Property Let "
                                                                   : u"Property Set ";
    return kind + signature.Name;
}

}  // namespace

bool HasDefTypeStatement(std::u16string_view line) {
    std::size_t pos = 0;
    const std::u16string_view word = Word(line, pos);
    for (const char* def : {"defbool", "defbyte", "defint", "deflng", "defcur", "defsng", "defdbl", "defdec",
                            "defdate", "defstr", "defobj", "defvar"})
        if (IsKeyword(word, def)) return true;
    return false;
}

std::optional<PropertySignature> ReadPropertySignature(std::u16string_view heading, bool untypedIsVariant) {
    PropertySignature signature;
    std::size_t pos = 0;
    std::u16string_view word = Word(heading, pos);
    while (IsKeyword(word, "public") || IsKeyword(word, "private") || IsKeyword(word, "friend") ||
           IsKeyword(word, "static"))
        word = Word(heading, pos);
    if (!IsKeyword(word, "property")) return std::nullopt;
    word = Word(heading, pos);
    if (IsKeyword(word, "get")) signature.Kind = vbide::vbext_pk_Get;
    else if (IsKeyword(word, "let")) signature.Kind = vbide::vbext_pk_Let;
    else if (IsKeyword(word, "set")) signature.Kind = vbide::vbext_pk_Set;
    else return std::nullopt;
    signature.Name = std::u16string(Word(heading, pos));
    if (signature.Name.empty()) return std::nullopt;
    const char16_t suffix = pos < heading.size() ? heading[pos] : u'\0';
    if (!vbtext::TypeOfSuffix(suffix).empty()) ++pos;
    pos = SkipBlanks(heading, pos);
    std::size_t close = pos;
    if (pos < heading.size() && heading[pos] == u'(') {
        const auto parts = SplitParameters(heading, pos, close);
        if (!parts) return std::nullopt;
        for (std::u16string_view part : *parts) {
            auto parameter = ReadParameter(part, untypedIsVariant);
            if (!parameter) return std::nullopt;
            signature.Parameters.push_back(std::move(*parameter));
        }
    }
    if (signature.Kind == vbide::vbext_pk_Get) signature.Returns = ReadType(heading, close, suffix, false, untypedIsVariant);
    return signature;
}

std::vector<PropertyFinding> InconsistentProperties(const std::vector<PropertySignature>& signatures,
                                                    const std::vector<std::u16string>& objectTypes) {
    std::map<std::u16string, std::size_t> gets;  // folded name -> its Get
    for (std::size_t i = 0; i < signatures.size(); ++i)
        if (signatures[i].Kind == vbide::vbext_pk_Get) gets.emplace(ToLowerAscii(signatures[i].Name), i);

    std::vector<PropertyFinding> findings;
    for (std::size_t i = 0; i < signatures.size(); ++i) {
        const PropertySignature& assign = signatures[i];
        if (vbtext::IsReservedWord(assign.Name)) {
            findings.push_back({i, u"Expected: identifier: " + assign.Name + u" is a word VB reserves"});
            continue;
        }
        if (assign.Kind == vbide::vbext_pk_Get || assign.Parameters.empty()) continue;
        const auto refuse = [&](const std::u16string& why) { findings.push_back({i, kInconsistent + u": " + why}); };
        const SignatureParameter& value = assign.Parameters.back();
        const std::u16string heading = Heading(assign);
        if (value.Optional || value.ParamArray) {
            refuse(heading + u"'s last parameter is " + (value.Optional ? u"Optional" : u"a ParamArray"));
            continue;
        }
        if (Known(value)) {
            const ObjectBoxRule rule = DataTypeRule(value.Written, objectTypes);
            if (assign.Kind == vbide::vbext_pk_Set && rule == ObjectBoxRule::ForcedOff) {
                refuse(heading + u" takes " + value.Written + u", which is no object: a value is assigned with Property Let");
                continue;
            }
            if (assign.Kind == vbide::vbext_pk_Let && rule == ObjectBoxRule::ForcedOn) {
                refuse(heading + u" takes " + value.Written + u", an object: an object is assigned with Property Set");
                continue;
            }
        }
        const auto get = gets.find(ToLowerAscii(assign.Name));
        if (get == gets.end()) continue;
        const PropertySignature& read = signatures[get->second];
        if (Known(read.Returns) && Known(value) && read.Returns.Type != value.Type) {
            refuse(Heading(read) + u" returns " + read.Returns.Written + u", " + heading + u" takes " + value.Written);
            continue;
        }
        bool same = read.Parameters.size() + 1 == assign.Parameters.size();
        for (std::size_t p = 0; same && p < read.Parameters.size(); ++p) {
            const SignatureParameter& a = read.Parameters[p];
            const SignatureParameter& b = assign.Parameters[p];
            same = !Known(a) || !Known(b) || a.Type == b.Type;
        }
        if (!same)
            refuse(Heading(read) + u"'s parameters are not the leading parameters of " + heading);
    }
    return findings;
}

}  // namespace tavrolin::lsp
