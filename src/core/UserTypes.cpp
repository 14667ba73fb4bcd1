#include "core/UserTypes.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"

#include <string_view>

namespace tavrolin {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Reads words from the start of a statement.
class Words {
public:
    explicit Words(std::u16string_view text) : text_(text) {}

    std::u16string_view Next() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
        return text_.substr(start, pos_ - start);
    }
    // Nothing but blanks or a comment follows.
    bool AtEnd() {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
        return pos_ == text_.size() || text_[pos_] == u'\'';
    }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
};

bool Is(std::u16string_view word, const char16_t* keyword) {
    return TextEquals(std::u16string(word), keyword);
}

// A line that ends in a blank and an underscore continues on the next.
bool Continues(std::u16string_view line) {
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line.size() >= 2 && line.back() == u'_' && IsBlank(line[line.size() - 2]);
}

void ReadStatement(std::u16string_view statement, std::vector<UserTypeDeclaration>& types) {
    Words words(statement);
    std::u16string_view word = words.Next();
    bool isPrivate = false;
    if (Is(word, u"Private") || Is(word, u"Public")) {
        isPrivate = Is(word, u"Private");
        word = words.Next();
    }
    if (!Is(word, u"Type")) return;
    const std::u16string_view name = words.Next();
    if (name.empty() || !IsValidName(std::u16string(name), false, false) || !words.AtEnd()) return;
    types.push_back({std::u16string(name), isPrivate});
}

}  // namespace

std::vector<UserTypeDeclaration> UserTypeDeclarations(const std::u16string& declarationLines) {
    std::vector<UserTypeDeclaration> types;
    std::u16string statement;
    std::size_t start = 0;
    while (start <= declarationLines.size()) {
        std::size_t end = declarationLines.find(u"\r\n", start);
        if (end == std::u16string::npos) end = declarationLines.size();
        const std::u16string_view line = std::u16string_view(declarationLines).substr(start, end - start);
        if (Continues(line)) {
            std::u16string_view joined = line;
            while (IsBlank(joined.back())) joined.remove_suffix(1);
            joined.remove_suffix(1);
            statement.append(joined);
        } else {
            statement.append(line);
            ReadStatement(statement, types);
            statement.clear();
        }
        start = end + 2;
    }
    return types;
}

std::vector<UserTypeDeclaration> DeclaredUserTypes(vbide::CodeModule& module) {
    const std::int32_t count = module.CountOfDeclarationLines();
    if (count < 1) return {};
    return UserTypeDeclarations(module.Lines(1, count));
}

std::vector<std::u16string> PublicUserTypes(vbide::VBComponent& component) {
    const vbide::vbext_ComponentType type = component.Type();
    if (type != vbide::vbext_ct_StdModule && type != vbide::vbext_ct_ClassModule) return {};
    const std::shared_ptr<vbide::CodeModule> module = component.CodeModule();
    if (!module) return {};
    std::vector<std::u16string> names;
    for (const UserTypeDeclaration& declared : DeclaredUserTypes(*module))
        if (!declared.Private) names.push_back(declared.Name);
    return names;
}

Scope UserTypePropertyScope(const std::u16string& dataType, const std::vector<UserTypeDeclaration>& ownTypes) {
    for (const UserTypeDeclaration& declared : ownTypes)
        if (TextEquals(declared.Name, dataType)) return declared.Private ? Scope::Private : Scope::Friend;
    return Scope::Friend;
}

void UserTypeList::Add(const std::u16string& name) {
    if (folded_.insert(ToLowerAscii(name)).second) names_.push_back(name);
}

std::vector<std::u16string> VisibleUserTypes(vbide::VBComponents* components, vbide::VBComponent* own) {
    UserTypeList types;
    std::u16string ownName;
    if (own) {
        try {
            ownName = own->Name();
            if (const std::shared_ptr<vbide::CodeModule> module = own->CodeModule())
                for (const UserTypeDeclaration& declared : DeclaredUserTypes(*module)) types.Add(declared.Name);
        } catch (const VbError&) {
            // only the project's types
        }
    }
    if (!components) return types.Take();
    std::int32_t count = 0;
    try {
        count = components->Count();
    } catch (const VbError&) {
        return types.Take();
    }
    for (std::int32_t i = 1; i <= count; ++i) {
        try {
            const std::shared_ptr<vbide::VBComponent> component = components->Item(i);
            if (!component || (own && TextEquals(component->Name(), ownName))) continue;
            for (const std::u16string& name : PublicUserTypes(*component)) types.Add(name);
        } catch (const VbError&) {
            // the next component
        }
    }
    return types.Take();
}

}  // namespace tavrolin
