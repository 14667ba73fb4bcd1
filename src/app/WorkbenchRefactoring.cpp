/*
 * Connects the workbench's two refactoring commands to the generator. Each class turns the
 * workbench's rows and names into the generator's own types, calls it, and hands back its
 * messages. The types of the active project are fetched anew for each request that needs them,
 * because the project can change between two commands. Both classes keep a reference to the host,
 * which must outlive them.
 */
#include "app/WorkbenchRefactoring.h"

#include "app/ProjectTypes.h"
#include "dialog/EncapsulateFields.h"
#include "dialog/ImplementInterface.h"
#include "vbtext/Lexer.h"

namespace tavrolin {

namespace {

// Keeps the project's types in members between its helpers, so Refresh has to run before Chosen
// reads them.
class GeneratorFieldRefactoring final : public workbench::FieldRefactoring {
public:
    explicit GeneratorFieldRefactoring(vbhost::Host& host) : host_(host) {}

    std::vector<workbench::FieldRow> Offered(vbhost::FileComponent& component) override {
        std::vector<workbench::FieldRow> rows;
        // Every offered field starts as a checked row with the generator's proposed property name,
        // which the user may then change.
        for (const FieldChoice& choice : Choices(component))
            rows.push_back({choice.Field.Variable.Name, choice.Property, choice.ReadOnly, true});
        return rows;
    }

    workbench::StateNames ProposedState(vbhost::FileComponent& component) override {
        const StateType state = ProposedStateType(component);
        return {state.TypeName, state.VariableName};
    }

    std::vector<std::u16string> Problems(vbhost::FileComponent& component, const std::vector<workbench::FieldRow>& rows,
                                         const std::optional<workbench::StateNames>& state) override {
        // Chosen does not refresh by itself; without this call it would judge the fields by the
        // types of an earlier request, or by none on the first.
        Refresh();
        return EncapsulateProblems(component, Chosen(component, rows), StateOf(state), objects_, userTypes_);
    }

    std::vector<std::u16string> Apply(const std::shared_ptr<vbhost::FileComponent>& component,
                                      const std::vector<workbench::FieldRow>& rows,
                                      const std::optional<workbench::StateNames>& state) override {
        Refresh();
        return EncapsulateFields(component, Chosen(*component, rows), StateOf(state), objects_, userTypes_);
    }

private:
    // Replaces both members together, so object names and user-defined types come from the same
    // moment.
    void Refresh() {
        ProjectTypes types = TypesOf(host_);
        objects_ = std::move(types.Objects);
        userTypes_ = std::move(types.UserTypes);
    }

    std::vector<FieldChoice> Choices(vbhost::FileComponent& component) {
        Refresh();
        return OfferedFields(*component.Module(), objects_, userTypes_);
    }

    // The offered fields the checked rows name, as the rows have them.
    std::vector<FieldChoice> Chosen(vbhost::FileComponent& component, const std::vector<workbench::FieldRow>& rows) {
        std::vector<FieldChoice> chosen;
        // Starts from the fields offered now, not from the rows, so a row whose field is no longer
        // offered drops out and the result follows the offered order. With A, B and C offered and
        // rows C checked, A checked, B unchecked, the result is A, C.
        for (FieldChoice& choice : OfferedFields(*component.Module(), objects_, userTypes_))
            for (const workbench::FieldRow& row : rows)
                if (row.Checked && vbtext::SameName<char16_t>(row.Field, choice.Field.Variable.Name)) {
                    // Only the name and the read-only mark come from the row; the rest of the
                    // choice stays as the generator offered it.
                    choice.Property = row.Property;
                    choice.ReadOnly = row.ReadOnly;
                    chosen.push_back(choice);
                    // The first checked row for a field wins, so a repeated row cannot add the
                    // field twice.
                    break;
                }
        return chosen;
    }

    static std::optional<StateType> StateOf(const std::optional<workbench::StateNames>& state) {
        // No state names means no wrapping type, which the generator is told by an empty optional.
        if (!state) return std::nullopt;
        return StateType{state->TypeName, state->VariableName};
    }

    vbhost::Host& host_;
    std::vector<std::u16string> objects_;
    UserTypeSource userTypes_;
};

class GeneratorInterfaceRefactoring final : public workbench::InterfaceRefactoring {
public:
    explicit GeneratorInterfaceRefactoring(vbhost::Host& host) : host_(host) {}

    std::vector<std::u16string> Implemented(vbhost::FileComponent& component) override {
        std::vector<std::u16string> held;
        const auto project = host_.Vbe()->ActiveVBProject();
        if (!project || !component.Module()) return held;
        // An interface the class names is listed only when the project has a component of that
        // name with a code module, since Apply reads the members from there.
        for (const std::u16string& name : ImplementedInterfaces(*component.Module()))
            if (const auto found = ComponentNamed(*project, name); found && found->CodeModule()) held.push_back(name);
        return held;
    }

    std::vector<std::u16string> Apply(const std::shared_ptr<vbhost::FileComponent>& component,
                                      const std::u16string& interfaceName) override {
        const auto project = host_.Vbe()->ActiveVBProject();
        const auto found = project ? ComponentNamed(*project, interfaceName) : nullptr;
        // The component is looked up again here, and a missing one is answered with a message in
        // the returned list instead of an exception.
        if (!found || !found->CodeModule()) return {u"the project has no module named " + interfaceName};
        const ProjectTypes types = TypesOf(host_);
        return ImplementInterface(component, *found->CodeModule(), interfaceName, types.Objects, types.UserTypes);
    }

private:
    vbhost::Host& host_;
};

}  // namespace

std::shared_ptr<workbench::FieldRefactoring> MakeFieldRefactoring(vbhost::Host& host) {
    return std::make_shared<GeneratorFieldRefactoring>(host);
}

std::shared_ptr<workbench::InterfaceRefactoring> MakeInterfaceRefactoring(vbhost::Host& host) {
    return std::make_shared<GeneratorInterfaceRefactoring>(host);
}

}  // namespace tavrolin
