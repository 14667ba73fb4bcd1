#include "dialog/ImplementInterface.h"

#include "base/TextHelpers.h"
#include "base/VbError.h"
#include "core/Delivery.h"
#include "core/Generation.h"
#include "core/ModuleQueries.h"
#include "core/Validation.h"
#include "vbtext/Continuation.h"
#include "vbtext/Lexer.h"
#include "vbtext/ProcedureHeadings.h"
#include "vbtext/Statements.h"

#include <algorithm>
#include <optional>

namespace tavrolin {

namespace {

using vbtext::HeadingKind;
using vbtext::ProcedureHeading;

// The procedure headings of a module's lines, in order.
std::vector<ProcedureHeading> HeadingsOf(vbide::CodeModule& module) {
    std::vector<ProcedureHeading> headings;
    const std::int32_t count = module.CountOfLines();
    std::vector<std::u16string> pieces;
    for (std::int32_t line = module.CountOfDeclarationLines() + 1; line <= count; ++line) {
        pieces.push_back(module.Lines(line, 1));
        if (vbtext::EndsWithContinuation(pieces.back()) && line < count) continue;
        const std::u16string logical = vbtext::JoinContinuedLines(pieces);
        pieces.clear();
        const auto statements = vbtext::StatementsOfLine(logical);
        if (statements.empty()) continue;
        if (auto heading = vbtext::ReadProcedureHeading(statements.front())) headings.push_back(std::move(*heading));
    }
    return headings;
}

vbide::vbext_ProcKind ProcKindOf(HeadingKind kind) {
    switch (kind) {
    case HeadingKind::PropertyGet: return vbide::vbext_pk_Get;
    case HeadingKind::PropertyLet: return vbide::vbext_pk_Let;
    case HeadingKind::PropertySet: return vbide::vbext_pk_Set;
    default: return vbide::vbext_pk_Proc;
    }
}

std::u16string Joined(const std::vector<std::u16string>& parts) {
    std::u16string text;
    for (const std::u16string& part : parts) text += (text.empty() ? u"" : u", ") + part;
    return text;
}

// One property of the interface: its procedures, in the interface's order.
struct InterfaceProperty {
    std::u16string Name;
    std::vector<ProcedureHeading> Procedures;
    std::u16string DataType;  // the Get's type, else the value parameter's

    const ProcedureHeading* Of(HeadingKind kind) const {
        for (const ProcedureHeading& p : Procedures)
            if (p.Kind == kind) return &p;
        return nullptr;
    }
};

// The type a parameter's text declares: after its As, up to a default value.
std::u16string TypeOfParameter(const std::u16string& text) {
    std::size_t as = std::u16string::npos;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const std::u16string_view word = vbtext::ReadWord(std::u16string_view(text), pos);
        if (word.empty()) {
            ++pos;
            continue;
        }
        if (vbtext::IsKeyword(word, "as")) as = pos;
        (void)start;
    }
    if (as == std::u16string::npos) return u"Variant";
    std::u16string type(vbtext::TrimBlanks(std::u16string_view(text).substr(as)));
    if (const std::size_t equals = type.find(u'='); equals != std::u16string::npos)
        type = std::u16string(vbtext::TrimBlanks(std::u16string_view(type).substr(0, equals)));
    return type;
}

// The heading text of the class's procedure for an interface procedure.
std::u16string HeadingText(const ProcedureHeading& p, const std::u16string& name) {
    std::vector<std::u16string> parameters;
    for (const vbtext::Parameter& parameter : p.Parameters) parameters.push_back(parameter.Text);
    std::u16string text = u"Private ";
    switch (p.Kind) {
    case HeadingKind::Sub: text += u"Sub "; break;
    case HeadingKind::Function: text += u"Function "; break;
    case HeadingKind::PropertyGet: text += u"Property Get "; break;
    case HeadingKind::PropertyLet: text += u"Property Let "; break;
    default: text += u"Property Set "; break;
    }
    text += name + u"(" + Joined(parameters) + u")";
    if (!p.ReturnType.empty()) text += u" As " + p.ReturnType;
    return text;
}

std::u16string EndText(HeadingKind kind) {
    return kind == HeadingKind::Sub ? u"End Sub" : kind == HeadingKind::Function ? u"End Function" : u"End Property";
}

// The property's procedures for the class, `target` what they read and write: the class's own
// property or a member variable; `object` when the Get takes Set.
std::u16string PropertyText(const InterfaceProperty& property, const std::vector<HeadingKind>& kinds,
                            const std::u16string& name, const std::u16string& target, bool ownProperty, bool object) {
    std::u16string text = u"\r\n";
    for (const ProcedureHeading& p : property.Procedures) {
        if (std::find(kinds.begin(), kinds.end(), p.Kind) == kinds.end()) continue;
        std::vector<std::u16string> arguments;
        for (const vbtext::Parameter& parameter : p.Parameters) arguments.push_back(parameter.Name);
        std::u16string value;
        if (p.Kind != HeadingKind::PropertyGet && !arguments.empty()) {
            value = arguments.back();
            arguments.pop_back();
        }
        const std::u16string source = ownProperty && !arguments.empty() ? target + u"(" + Joined(arguments) + u")" : target;
        text += HeadingText(p, name) + u"\r\n\t";
        if (p.Kind == HeadingKind::PropertyGet) text += (object ? u"Set " : u"") + name + u" = " + source;
        else text += (p.Kind == HeadingKind::PropertySet ? u"Set " : u"") + source + u" = " + value;
        text += u"\r\nEnd Property\r\n\r\n";
    }
    return text;
}

}  // namespace

std::vector<std::u16string> ImplementedInterfaces(vbide::CodeModule& module) {
    std::vector<std::u16string> names;
    std::vector<std::u16string> lines;
    for (std::int32_t line = 1; line <= module.CountOfDeclarationLines(); ++line) lines.push_back(module.Lines(line, 1));
    std::u16string text;
    for (const std::u16string& line : lines) text += line + u"\r\n";
    for (const std::u16string& logical : vbtext::LogicalLinesOf(text))
        for (const std::u16string_view statement : vbtext::StatementsOfLine(logical)) {
            std::size_t pos = vbtext::SkipBlanks(statement, 0);
            if (!vbtext::IsKeyword(vbtext::ReadWord(statement, pos), "implements")) continue;
            pos = vbtext::SkipBlanks(statement, pos);
            const std::u16string_view name = vbtext::ReadWord(statement, pos);
            if (!name.empty()) names.emplace_back(name);
        }
    return names;
}

std::shared_ptr<vbide::VBComponent> ComponentNamed(vbide::VBProject& project, const std::u16string& name) {
    const auto components = project.VBComponents();
    for (std::int32_t i = 1; i <= components->Count(); ++i) {
        auto component = components->Item(i);
        if (vbtext::SameName<char16_t>(component->Name(), name)) return component;
    }
    return nullptr;
}

std::vector<std::u16string> ImplementInterface(const std::shared_ptr<vbide::VBComponent>& component,
                                               vbide::CodeModule& interfaceModule,
                                               const std::u16string& interfaceName,
                                               const std::vector<std::u16string>& objectTypes,
                                               const UserTypeSource& userTypes) {
    if (!component) throw StandardError(vberr::ObjectVariableNotSet);
    const auto module = component->CodeModule();
    const std::vector<std::u16string> implemented = ImplementedInterfaces(*module);
    if (std::none_of(implemented.begin(), implemented.end(), [&](const std::u16string& name) {
            return vbtext::SameName<char16_t>(name, interfaceName);
        }))
        return {component->Name() + u" has no Implements " + interfaceName + u" statement"};

    // The interface's public members, a property's procedures together.
    std::vector<InterfaceProperty> properties;
    std::vector<ProcedureHeading> methods;
    for (ProcedureHeading& heading : HeadingsOf(interfaceModule)) {
        if (vbtext::IsKeyword(std::u16string_view(heading.Scope), "private") ||
            vbtext::IsKeyword(std::u16string_view(heading.Scope), "friend"))
            continue;
        if (heading.Kind == HeadingKind::Sub || heading.Kind == HeadingKind::Function) {
            methods.push_back(std::move(heading));
            continue;
        }
        auto property = std::find_if(properties.begin(), properties.end(), [&](const InterfaceProperty& p) {
            return vbtext::SameName<char16_t>(p.Name, heading.Name);
        });
        if (property == properties.end()) property = properties.insert(properties.end(), {heading.Name, {}, {}});
        if (heading.Kind == HeadingKind::PropertyGet) property->DataType = heading.ReturnType.empty() ? u"Variant" : heading.ReturnType;
        else if (property->DataType.empty() && !heading.Parameters.empty())
            property->DataType = TypeOfParameter(heading.Parameters.back().Text);
        property->Procedures.push_back(std::move(heading));
    }

    const std::u16string prefix = interfaceName + u"_";
    // What each property needs, checked before anything changes.
    struct Planned {
        const InterfaceProperty* Property;
        std::vector<HeadingKind> Kinds;  // those the class lacks
        bool Own = false;                // forwards to the class's own property
        PropertyRequest Request;         // the member variable's, when not Own
    };
    std::vector<Planned> planned;
    std::vector<std::u16string> problems;
    for (const InterfaceProperty& property : properties) {
        Planned plan{&property, {}, false, {}};
        for (const ProcedureHeading& p : property.Procedures)
            if (!HasProcedure(*module, prefix + property.Name, ProcKindOf(p.Kind))) plan.Kinds.push_back(p.Kind);
        if (plan.Kinds.empty()) continue;
        plan.Own = HasProcedure(*module, property.Name, vbide::vbext_pk_Get) ||
                   HasProcedure(*module, property.Name, vbide::vbext_pk_Let) ||
                   HasProcedure(*module, property.Name, vbide::vbext_pk_Set);
        HeadlessDialog inputs(objectTypes, userTypes);
        inputs.SetName(property.Name);
        inputs.SetDataType(property.DataType);
        if (property.Of(HeadingKind::PropertySet)) inputs.SetObjectState(1);
        const bool get = property.Of(HeadingKind::PropertyGet);
        const bool put = property.Of(HeadingKind::PropertyLet) || property.Of(HeadingKind::PropertySet);
        inputs.SelectKind(static_cast<std::int32_t>(get && put ? PropertyKind::ReadWrite
                                                    : get      ? PropertyKind::ReadOnly
                                                               : PropertyKind::WriteOnly));
        plan.Request = inputs.CurrentRequest();
        if (!plan.Own) {
            if (const auto refusal = ValidateRequest(plan.Request)) {
                problems.push_back(prefix + property.Name + u" cannot be added: " + refusal->Message);
                continue;
            }
            if (!IsModuleVariableDeclared(*module, plan.Request.MemberVariable))
                try {
                    module->Members()->Item(plan.Request.MemberVariable);
                    problems.push_back(prefix + property.Name + u" cannot be added: the module already has a member named " +
                                       plan.Request.MemberVariable);
                    continue;
                } catch (const VbError&) {
                }
        }
        planned.push_back(std::move(plan));
    }
    if (!problems.empty()) return problems;

    for (const Planned& plan : planned) {
        const InterfaceProperty& property = *plan.Property;
        const bool object = plan.Request.ObjectState == 1;
        if (plan.Own) {
            InsertIntoModule(component, u"", u"", PropertyText(property, plan.Kinds, prefix + property.Name, property.Name, true, object),
                             prefix + property.Name, u"", false);
            continue;
        }
        GeneratedProperty generated = GenerateProperty(plan.Request);
        if (IsModuleVariableDeclared(*module, plan.Request.MemberVariable)) {
            generated.DeclarationText.clear();
            generated.InitText.clear();
        }
        InsertIntoModule(component, generated.DeclarationText, generated.InitText,
                         PropertyText(property, plan.Kinds, prefix + property.Name, plan.Request.MemberVariable, false, object),
                         prefix + property.Name, u"", false);
    }
    for (const ProcedureHeading& method : methods) {
        const std::u16string name = prefix + method.Name;
        if (HasProcedure(*module, name, vbide::vbext_pk_Proc)) continue;
        InsertIntoModule(component, u"", u"", u"\r\n" + HeadingText(method, name) + u"\r\n\r\n" + EndText(method.Kind) + u"\r\n\r\n",
                         name, u"", false);
    }
    return {};
}

}  // namespace tavrolin
