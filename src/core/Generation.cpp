#include "core/Generation.h"

#include "core/HeaderComment.h"
#include "core/IndexList.h"
#include "base/TextHelpers.h"
#include "base/VbError.h"

namespace tavrolin {

namespace {

// Values computed from the request once, before any text is built.
struct Derived {
    bool IsVariantType = false;
    bool ObjectOrValue = false;  // Get body tests IsObject at run time
    std::u16string ScopePrefix;
    std::u16string SetPrefix;
    std::u16string Member;  // MemberBase followed by IndexList; empty makes a skeleton
};

template <typename... Pieces>
void AppendLine(std::u16string& out, int tabs, const Pieces&... pieces) {
    out.append(static_cast<std::size_t>(tabs), u'\t');
    (out.append(pieces), ...);
    out.append(u"\r\n");
}

std::u16string MemberBase(const std::u16string& memberVariable) {
    return memberVariable.substr(0, memberVariable.find(u'('));
}

bool IsObjectState(std::int16_t state) { return state == 1 || state == 2; }

// A user-defined type never holds an object, whatever the box says.
std::int16_t ObjectStateOf(const PropertyRequest& r) { return r.UserDefinedType ? 0 : r.ObjectState; }

bool IsVariantType(const std::u16string& dataType) { return ToLowerAscii(dataType) == u"variant"; }

// Types VB cannot create with New.
bool IsAbstractType(const std::u16string& dataType) {
    for (const char16_t* name : {u"variant", u"object", u"form", u"control"})
        if (TextEquals(dataType, name)) return true;
    return false;
}

std::u16string DeclarationText(const PropertyRequest& r) {
    // A dotted member lives in another object, declared elsewhere.
    if (r.MemberDeclared || r.MemberVariable.empty() || r.MemberVariable.find(u'.') != std::u16string::npos)
        return {};
    std::u16string out;
    AppendLine(out, 0, u"' member variable for ", r.Name, u" property");
    AppendLine(out, 0, u"Private ", r.MemberVariable, u" As ", r.DataType);
    return out;
}

std::u16string InitText(const PropertyRequest& r, const Derived& d) {
    if (r.MemberDeclared || r.MemberVariable.empty()) return {};
    if (!r.InitValue.empty())
        return (d.IsVariantType ? std::u16string() : d.SetPrefix) + r.MemberVariable + u" = " + r.InitValue;
    if (r.Kind == PropertyKind::ReadOnly && IsObjectState(ObjectStateOf(r)) && !IsAbstractType(r.DataType))
        return u"Set " + r.MemberVariable + u" = New " + r.DataType;
    return {};
}

void AppendGet(std::u16string& out, const PropertyRequest& r, const Derived& d) {
    AppendLine(out, 0, d.ScopePrefix, u"Property Get ", r.Name, u"(", r.Arguments, u") As ", r.DataType);
    if (!d.Member.empty()) {
        if (d.ObjectOrValue) {
            AppendLine(out, 1, u"If IsObject(", d.Member, u") Then");
            AppendLine(out, 2, u"Set ", r.Name, u" = ", d.Member);
            AppendLine(out, 1, u"Else");
            AppendLine(out, 2, r.Name, u" = ", d.Member);
            AppendLine(out, 1, u"End If");
        } else {
            AppendLine(out, 1, d.SetPrefix, r.Name, u" = ", d.Member);
        }
    }
    AppendLine(out, 0, u"End Property");
    AppendLine(out, 0);
}

// A Property Let or Property Set block; `assignPrefix` goes before the assignment. A
// user-defined type can only be passed by reference.
void AppendWrite(std::u16string& out, const PropertyRequest& r, const Derived& d, const char16_t* heading,
                 const std::u16string& assignPrefix) {
    const std::u16string separator = r.Arguments.empty() ? u"" : u", ";
    const char16_t* parameter = r.UserDefinedType ? u"newValue As " : u"ByVal newValue As ";
    AppendLine(out, 0, d.ScopePrefix, heading, r.Name, u"(", r.Arguments, separator, parameter, r.DataType, u")");
    if (r.Kind == PropertyKind::WriteOnceReadMany) {
        AppendLine(out, 1, u"Static InitDone As Boolean");
        AppendLine(out, 1, u"If InitDone Then Exit Property");
        AppendLine(out, 1, u"InitDone = True");
    }
    if (!d.Member.empty()) AppendLine(out, 1, assignPrefix, d.Member, u" = newValue");
    AppendLine(out, 0, u"End Property");
    AppendLine(out, 0);
}

}  // namespace

std::u16string ScopePrefix(Scope scope) {
    switch (scope) {
        case Scope::PublicDefault: return u"";
        case Scope::PublicExplicit: return u"Public ";
        case Scope::Friend: return u"Friend ";
        case Scope::Private: return u"Private ";
    }
    throw StandardError(vberr::InvalidProcedureCall);
}

PropertyProcedures ProceduresOf(const PropertyRequest& request) {
    PropertyProcedures procedures;
    procedures.Get = request.Kind != PropertyKind::WriteOnly;
    if (request.Kind != PropertyKind::ReadOnly) {
        const std::int16_t objectState = ObjectStateOf(request);
        procedures.Let = objectState == 0 || IsVariantType(request.DataType);
        procedures.Set = objectState == 1;
    }
    return procedures;
}

GeneratedProperty GenerateProperty(const PropertyRequest& request) {
    const PropertyRequest& r = request;
    Derived d;
    d.ScopePrefix = ScopePrefix(r.Scope);
    d.IsVariantType = IsVariantType(r.DataType);
    d.ObjectOrValue = d.IsVariantType && IsObjectState(ObjectStateOf(r));
    if (ObjectStateOf(r) == 1) d.SetPrefix = u"Set ";
    if (!r.MemberVariable.empty()) d.Member = MemberBase(r.MemberVariable) + IndexList(r.Arguments);

    GeneratedProperty result;
    result.DeclarationText = DeclarationText(r);
    result.InitText = InitText(r, d);

    std::u16string& out = result.ProcedureText;
    out.reserve(512);
    out.append(u"\r\n");
    out.append(HeaderComment(r.Name, r.Description));
    out.append(u"\r\n");
    const PropertyProcedures procedures = ProceduresOf(r);
    if (procedures.Get) AppendGet(out, r, d);
    if (procedures.Let) AppendWrite(out, r, d, u"Property Let ", u"");
    if (procedures.Set) AppendWrite(out, r, d, u"Property Set ", d.SetPrefix);
    return result;
}

}  // namespace tavrolin
