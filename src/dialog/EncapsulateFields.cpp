#include "dialog/EncapsulateFields.h"

#include "base/TextHelpers.h"
#include "base/Utf8.h"
#include "base/VbError.h"
#include "core/Delivery.h"
#include "core/InsertRefusal.h"
#include "core/UserTypes.h"
#include "core/Validation.h"
#include "dialog/FieldRequest.h"
#include "base/AnsiCodePage.h"
#include "vbtext/Continuation.h"
#include "vbtext/DeclarationScan.h"
#include "vbtext/Lexer.h"
#include "vbtext/ProcedureHeadings.h"
#include "vbtext/Statements.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace tavrolin {

namespace {

using vbtext::HeadingKind;

struct Procedure {
    std::int32_t First = 0;  // code lines, from 1
    std::int32_t Last = 0;
    HeadingKind Kind = HeadingKind::None;
    std::u16string Name;
    mutable std::optional<std::set<std::u16string>> Locals;  // folded, read when first needed
};

// The module read once: its lines, fields and procedures.
struct ModuleScan {
    std::vector<std::u16string> Lines;  // line 1 first
    std::int32_t DeclarationLines = 0;
    std::vector<vbtext::ModuleField> Fields;
    std::vector<Procedure> Procedures;
    std::vector<std::u16string> BlockNames;  // the Type and Enum names of the declarations section
    // The module-level names, folded, with what they name.
    std::unordered_map<std::u16string, vbtext::DeclarationKind> Members;

    std::optional<vbtext::DeclarationKind> MemberKind(const std::u16string& name) const {
        const auto found = Members.find(ToLowerAscii(name));
        if (found == Members.end()) return std::nullopt;
        return found->second;
    }

    const std::u16string& Line(std::int32_t line) const { return Lines[static_cast<std::size_t>(line - 1)]; }
};

std::vector<std::u16string> LogicalLinesFrom(const std::vector<std::u16string>& lines, std::size_t first,
                                             std::size_t end) {
    std::vector<std::u16string> logical;
    std::vector<std::u16string> pieces;
    for (std::size_t i = first; i < end; ++i) {
        pieces.push_back(lines[i]);
        if (vbtext::EndsWithContinuation(lines[i]) && i + 1 < end) continue;
        logical.push_back(vbtext::JoinContinuedLines(pieces));
        pieces.clear();
    }
    return logical;
}

ModuleScan Scan(vbide::CodeModule& module) {
    ModuleScan scan;
    const std::int32_t count = module.CountOfLines();
    scan.Lines.reserve(static_cast<std::size_t>(count));
    for (std::int32_t line = 1; line <= count; ++line) scan.Lines.push_back(module.Lines(line, 1));
    scan.DeclarationLines = std::min(module.CountOfDeclarationLines(), count);
    const std::vector<std::u16string> declarations(scan.Lines.begin(), scan.Lines.begin() + scan.DeclarationLines);
    scan.Fields = vbtext::ReadModuleFields(declarations);
    for (const std::u16string& logical : LogicalLinesFrom(declarations, 0, declarations.size()))
        for (const std::u16string_view statement : vbtext::StatementsOfLine(logical))
            if (const auto block = vbtext::ReadBlockStatement(statement)) scan.BlockNames.emplace_back(block->Name);

    // A procedure runs from its heading to the line before the next one.
    for (std::int32_t line = scan.DeclarationLines + 1; line <= count; ++line) {
        std::int32_t last = line;
        std::vector<std::u16string> pieces{scan.Line(line)};
        while (vbtext::EndsWithContinuation(pieces.back()) && last < count) pieces.push_back(scan.Line(++last));
        const std::u16string logical = vbtext::JoinContinuedLines(pieces);
        const auto statements = vbtext::StatementsOfLine(logical);
        if (!statements.empty())
            if (const auto heading = vbtext::ReadProcedureHeading(statements.front())) {
                if (!scan.Procedures.empty()) scan.Procedures.back().Last = line - 1;
                scan.Procedures.push_back({line, count, heading->Kind, heading->Name, {}});
            }
        line = last;
    }
    // The names: those the declarations section declares, then the procedures'.
    std::vector<std::string> bytes;
    bytes.reserve(declarations.size());
    for (const std::u16string& line : declarations) bytes.push_back(EncodeAnsi(line));
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    for (const vbtext::DeclarationSite& site : vbtext::ScanDeclarations(views))
        scan.Members.emplace(ToLowerAscii(DecodeAnsi(site.name)), site.kind);
    for (const Procedure& procedure : scan.Procedures) {
        const bool property = procedure.Kind != HeadingKind::Sub && procedure.Kind != HeadingKind::Function;
        scan.Members.emplace(ToLowerAscii(procedure.Name),
                             property ? vbtext::DeclarationKind::Property : vbtext::DeclarationKind::Procedure);
    }
    return scan;
}

// The names a procedure declares for itself, folded.
const std::set<std::u16string>& LocalsOf(const ModuleScan& scan, const Procedure& procedure) {
    if (!procedure.Locals) {
        procedure.Locals.emplace();
        const auto logical = LogicalLinesFrom(scan.Lines, static_cast<std::size_t>(procedure.First - 1),
                                              static_cast<std::size_t>(procedure.Last));
        for (const std::u16string& name : vbtext::LocalNames(logical)) procedure.Locals->insert(ToLowerAscii(name));
    }
    return *procedure.Locals;
}

std::u16string LineText(std::int32_t line) { return u"line " + FromUtf8(std::to_string(line)); }

// A use of a field in a procedure, not hidden there by a local of that name.
struct FieldUse {
    std::size_t Field = 0;  // index into the choices
    std::int32_t Line = 0;
    vbtext::NameUse Use;
    const Procedure* In = nullptr;
};

// Calls visit(use) for each use of a chosen field in the procedures `which` takes.
template <class Which, class Visit>
void ForEachFieldUse(const ModuleScan& scan, const std::vector<FieldChoice>& fields, Which&& which, Visit&& visit) {
    std::unordered_map<std::u16string, std::size_t> byName;
    for (std::size_t i = 0; i < fields.size(); ++i) byName.emplace(ToLowerAscii(fields[i].Field.Variable.Name), i);
    for (const Procedure& procedure : scan.Procedures) {
        if (!which(procedure)) continue;
        for (std::int32_t line = procedure.First; line <= procedure.Last; ++line)
            for (const vbtext::NameUse& use : vbtext::IdentifierUses(scan.Line(line))) {
                const std::u16string folded = ToLowerAscii(std::u16string(use.Name));
                const auto found = byName.find(folded);
                if (found == byName.end() || LocalsOf(scan, procedure).contains(folded)) continue;
                visit(FieldUse{found->second, line, use, &procedure});
            }
    }
}

bool EveryProcedure(const Procedure&) { return true; }

bool Moves(const FieldChoice& choice) { return !choice.Field.Variable.IsNew && !choice.Field.Variable.WithEvents; }

std::u16string MemberOf(const StateType& state, const FieldChoice& choice) {
    return state.VariableName + u"." + choice.Property;
}

// The Type block and the state variable's declaration, lines ending in CR LF.
std::u16string StateDeclarationText(const StateType& state, const std::vector<FieldChoice>& fields) {
    std::u16string text = u"Private Type " + state.TypeName + u"\r\n";
    std::size_t lastLine = static_cast<std::size_t>(-1);
    for (const FieldChoice& choice : fields) {
        if (!Moves(choice)) continue;
        const vbtext::DeclaredVariable& variable = choice.Field.Variable;
        text += u"    " + choice.Property;
        if (!variable.ImpliedType) text += u" As " + variable.DataType;
        // A statement's comment stays with the first of its names.
        if (!choice.Field.Comment.empty() && choice.Field.Line != lastLine) text += u" " + choice.Field.Comment;
        lastLine = choice.Field.Line;
        text += u"\r\n";
    }
    return text + u"End Type\r\nPrivate " + state.VariableName + u" As " + state.TypeName + u"\r\n";
}

std::vector<PropertyRequest> RequestsOf(vbide::CodeModule& module, const std::vector<FieldChoice>& fields,
                                        const std::optional<StateType>& state,
                                        const std::vector<std::u16string>& objectTypes, const UserTypeSource& userTypes) {
    std::optional<std::vector<UserTypeDeclaration>> ownTypes;
    const auto own = [&] {
        if (!ownTypes) ownTypes = DeclaredUserTypes(module);
        return *ownTypes;
    };
    std::vector<PropertyRequest> requests;
    for (const FieldChoice& choice : fields) {
        const std::u16string member = state && Moves(choice) ? MemberOf(*state, choice) : choice.Field.Variable.Name;
        // As the dialog's Insert makes it: the declaration the module has is reused, a read-only
        // object gets its New in the initialise event.
        PropertyRequest request =
            FieldRequest(choice.Field.Variable, choice.Property, member, objectTypes, userTypes, own, choice.ReadOnly);
        request.MemberDeclared = false;
        requests.push_back(std::move(request));
    }
    return requests;
}

}  // namespace

std::vector<FieldChoice> OfferedFields(vbide::CodeModule& module, const std::vector<std::u16string>& objectTypes,
                                       const UserTypeSource& userTypes) {
    const ModuleScan scan = Scan(module);
    std::vector<FieldChoice> candidates;
    for (const vbtext::ModuleField& field : scan.Fields) {
        if (field.IsConst || field.Variable.IsArray) continue;
        const std::u16string property = PropertyNameOf(field.Variable.Name);
        if (scan.MemberKind(property) == vbtext::DeclarationKind::Property) continue;
        FieldChoice choice{field, property, false, static_cast<std::int32_t>(field.Line) + 1};
        candidates.push_back(std::move(choice));
    }
    // Read by a Property Get: wrapped already.
    std::vector<bool> wrapped(candidates.size(), false);
    const auto gets = [](const Procedure& procedure) { return procedure.Kind == HeadingKind::PropertyGet; };
    ForEachFieldUse(scan, candidates, gets, [&](const FieldUse& use) { wrapped[use.Field] = true; });
    std::vector<FieldChoice> offered;
    std::optional<std::vector<UserTypeDeclaration>> ownTypes;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (wrapped[i]) continue;
        FieldChoice& choice = candidates[i];
        const PropertyRequest request =
            FieldRequest(choice.Field.Variable, choice.Property, choice.Field.Variable.Name, objectTypes, userTypes, [&] {
                if (!ownTypes) ownTypes = DeclaredUserTypes(module);
                return *ownTypes;
            });
        choice.ReadOnly = request.Kind == PropertyKind::ReadOnly;
        offered.push_back(std::move(choice));
    }
    return offered;
}

StateType ProposedStateType(vbide::VBComponent& component) { return StateType{u"T" + component.Name(), u"this"}; }

namespace {

std::vector<std::u16string> ProblemsOf(vbide::VBComponent& component, const ModuleScan& scan,
                                       const std::vector<FieldChoice>& fields, const std::optional<StateType>& state,
                                       const std::vector<PropertyRequest>& requests) {
    std::vector<std::u16string> problems;
    const auto says = [&](const FieldChoice& choice, const std::u16string& why) {
        problems.push_back(choice.Field.Variable.Name + u" cannot be wrapped: " + why);
    };

    std::set<std::u16string> properties;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldChoice& choice = fields[i];
        if (!properties.insert(ToLowerAscii(choice.Property)).second) {
            says(choice, u"another field's property is named " + choice.Property);
            continue;
        }
        if (const auto refusal = ValidateRequest(requests[i])) {
            says(choice, refusal->Message);
            continue;
        }
        const auto kind = scan.MemberKind(choice.Property);
        if (kind && *kind != vbtext::DeclarationKind::Property) {
            says(choice, u"the module already has a member named " + choice.Property);
            continue;
        }
        // Insert's own refusals, asked for every field before anything changes: a later one
        // refused in the middle of the run would leave the earlier ones written.
        if (const auto refusal = InsertRefusal(component, requests[i])) says(choice, refusal->Message);
    }
    if (!state) return problems;

    const auto clashes = [&](const std::u16string& name) {
        if (scan.MemberKind(name)) return true;
        for (const std::u16string& block : scan.BlockNames)
            if (vbtext::SameName<char16_t>(block, name)) return true;
        return std::any_of(scan.Fields.begin(), scan.Fields.end(), [&](const vbtext::ModuleField& field) {
            return vbtext::SameName<char16_t>(field.Variable.Name, name);
        });
    };
    if (!IsValidName(state->TypeName, false, false) || clashes(state->TypeName))
        problems.push_back(u"the state's Type cannot be named " + state->TypeName + u": the name is taken or not valid");
    if (!IsValidName(state->VariableName, false, false) || clashes(state->VariableName))
        problems.push_back(u"the state's variable cannot be named " + state->VariableName +
                           u": the name is taken or not valid");

    std::set<std::size_t> moving;  // statement lines, from 0
    for (const FieldChoice& choice : fields)
        if (Moves(choice)) moving.insert(choice.Field.Line);
    for (const FieldChoice& choice : fields) {
        if (!Moves(choice)) continue;
        const vbtext::ModuleField& field = choice.Field;
        const std::u16string where = LineText(static_cast<std::int32_t>(field.Line) + 1);
        if (field.Word == vbtext::DeclarationWord::Public || field.Word == vbtext::DeclarationWord::Global)
            says(choice, u"it is Public, so code outside the module may use it (" + where + u")");
        else if (field.SharesLine)
            says(choice, u"its declaration shares " + where + u" with another statement");
    }
    // A statement that declares a moved field and one that stays.
    for (const vbtext::ModuleField& field : scan.Fields) {
        if (!moving.contains(field.Line)) continue;
        const bool chosen = std::any_of(fields.begin(), fields.end(), [&](const FieldChoice& choice) {
            return Moves(choice) && vbtext::SameName<char16_t>(choice.Field.Variable.Name, field.Variable.Name);
        });
        if (!chosen)
            problems.push_back(field.Variable.Name + u" stays outside the Type, but its declaration on " +
                               LineText(static_cast<std::int32_t>(field.Line) + 1) + u" declares moved fields too");
    }
    std::set<std::u16string> told;
    ForEachFieldUse(scan, fields, EveryProcedure, [&](const FieldUse& use) {
        const FieldChoice& choice = fields[use.Field];
        if (!Moves(choice)) return;
        if (use.Use.ControlVariable)
            says(choice, u"it is a For loop's control variable on " + LineText(use.Line) +
                             u", which a member of a Type cannot be");
        if (LocalsOf(scan, *use.In).contains(ToLowerAscii(state->VariableName)) && told.insert(use.In->Name).second)
            problems.push_back(u"a local named " + state->VariableName + u" in " + use.In->Name +
                               u" would hide the state, which the fields it uses would become (" + LineText(use.Line) + u")");
    });
    return problems;
}

}  // namespace

std::vector<std::u16string> EncapsulateProblems(vbide::VBComponent& component, const std::vector<FieldChoice>& fields,
                                                const std::optional<StateType>& state,
                                                const std::vector<std::u16string>& objectTypes,
                                                const UserTypeSource& userTypes) {
    const auto module = component.CodeModule();
    return ProblemsOf(component, Scan(*module), fields, state, RequestsOf(*module, fields, state, objectTypes, userTypes));
}

std::vector<std::u16string> EncapsulateFields(const std::shared_ptr<vbide::VBComponent>& component,
                                              const std::vector<FieldChoice>& fields,
                                              const std::optional<StateType>& state,
                                              const std::vector<std::u16string>& objectTypes,
                                              const UserTypeSource& userTypes) {
    if (!component) throw StandardError(vberr::ObjectVariableNotSet);
    const auto module = component->CodeModule();
    const std::vector<PropertyRequest> requests = RequestsOf(*module, fields, state, objectTypes, userTypes);
    const ModuleScan scan = Scan(*module);
    std::vector<std::u16string> problems = ProblemsOf(*component, scan, fields, state, requests);
    if (!problems.empty()) return problems;

    if (state && std::any_of(fields.begin(), fields.end(), Moves)) {
        // The uses first, from the end of each line, so the offsets before stay good.
        std::unordered_map<std::int32_t, std::vector<FieldUse>> byLine;
        ForEachFieldUse(scan, fields, EveryProcedure, [&](const FieldUse& use) {
            if (Moves(fields[use.Field])) byLine[use.Line].push_back(use);
        });
        std::vector<std::int32_t> lines;
        for (const auto& entry : byLine) lines.push_back(entry.first);
        std::sort(lines.begin(), lines.end());
        for (const std::int32_t line : lines) {
            std::u16string text = scan.Line(line);
            const std::vector<FieldUse>& uses = byLine[line];
            for (auto use = uses.rbegin(); use != uses.rend(); ++use)
                text.replace(use->Use.Offset, use->Use.Length, MemberOf(*state, fields[use->Field]));
            module->ReplaceLine(line, text);
        }
        // The moved declarations' statements, from the last, then the Type where the first stood.
        std::set<std::pair<std::size_t, std::size_t>> statements;  // first line from 0, line count
        for (const FieldChoice& choice : fields)
            if (Moves(choice)) statements.emplace(choice.Field.Line, choice.Field.LineCount);
        for (auto statement = statements.rbegin(); statement != statements.rend(); ++statement)
            module->DeleteLines(static_cast<std::int32_t>(statement->first) + 1,
                                static_cast<std::int32_t>(statement->second));
        std::u16string declaration = StateDeclarationText(*state, fields);
        declaration.resize(declaration.size() - 2);  // InsertLines ends the last line itself
        module->InsertLines(static_cast<std::int32_t>(statements.begin()->first) + 1, declaration);
    }

    module->CodePane()->SetSelection(1, 1, 1, 1);
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (const auto refusal = InsertProperty(component, requests[i]))
            return {fields[i].Field.Variable.Name + u" cannot be wrapped: " + refusal->Message};
    return {};
}

}  // namespace tavrolin
