#include "platform/workbench/CodeLists.h"

#include "base/AnsiCodePage.h"

#include "platform/workbench/FormPicture.h"
#include "platform/workbench/ObjectEvents.h"

#include <algorithm>
#include <set>

namespace tavrolin::workbench {

namespace {

QString KindSuffix(vbide::vbext_ProcKind kind) {
    switch (kind) {
    case vbide::vbext_pk_Get: return QStringLiteral(" [Property Get]");
    case vbide::vbext_pk_Let: return QStringLiteral(" [Property Let]");
    case vbide::vbext_pk_Set: return QStringLiteral(" [Property Set]");
    default: return {};
    }
}

QString OwnObjectType(vbide::vbext_ComponentType type) {
    switch (type) {
    case vbide::vbext_ct_VBForm: return QStringLiteral("Form");
    case vbide::vbext_ct_VBMDIForm: return QStringLiteral("MDIForm");
    case vbide::vbext_ct_ClassModule: return QStringLiteral("Class");
    case vbide::vbext_ct_UserControl: return QStringLiteral("UserControl");
    case vbide::vbext_ct_PropPage: return QStringLiteral("PropertyPage");
    case vbide::vbext_ct_DocObject: return QStringLiteral("UserDocument");
    default: return {};
    }
}

bool HasControls(vbide::vbext_ComponentType type) {
    switch (type) {
    case vbide::vbext_ct_VBForm:
    case vbide::vbext_ct_VBMDIForm:
    case vbide::vbext_ct_UserControl:
    case vbide::vbext_ct_PropPage:
    case vbide::vbext_ct_DocObject: return true;
    default: return false;
    }
}

QString Name(const vbhost::ProcedureEntry& entry) { return QString::fromStdU16String(entry.name); }

}  // namespace

QStringList HeaderLinesOf(const vbhost::FileCodeModule& module) {
    const vbhost::ModuleText& text = module.Text();
    QStringList lines;
    for (const vbhost::RawLine& line : text.Header()) lines << QString::fromStdU16String(DecodeAnsi(text.Text(line.text)));
    return lines;
}

std::vector<CodeObject> ControlsOf(const QStringList& header) {
    std::vector<CodeObject> controls;
    for (const PictureControl& control : ReadFormPicture(header).controls) {
        const auto same = std::find_if(controls.begin(), controls.end(), [&](const CodeObject& known) {
            return known.name.compare(control.name, Qt::CaseInsensitive) == 0;
        });
        if (same != controls.end()) same->array = true;
        else controls.push_back({control.name, control.type, control.index >= 0});
    }
    return controls;
}

std::vector<CodeObject> ObjectsOf(vbide::vbext_ComponentType type, const QStringList& header) {
    std::vector<CodeObject> objects;
    const QString own = OwnObjectType(type);
    if (own.isEmpty()) return objects;
    objects.push_back({own, own, false});
    if (!HasControls(type)) return objects;
    std::vector<CodeObject> controls = ControlsOf(header);
    std::stable_sort(controls.begin(), controls.end(), [](const CodeObject& a, const CodeObject& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    objects.insert(objects.end(), controls.begin(), controls.end());
    return objects;
}

int ObjectOfProcedure(const std::u16string& name, const std::vector<CodeObject>& objects) {
    const QString text = QString::fromStdU16String(name);
    const qsizetype bar = text.lastIndexOf(u'_');
    if (bar <= 0) return -1;
    const QString object = text.left(bar);
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name.compare(object, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

std::vector<CodeListItem> ProcedureItems(int object, const std::vector<CodeObject>& objects,
                                         const std::vector<vbhost::ProcedureEntry>& procedures) {
    std::vector<CodeListItem> items;
    if (object < 0) {
        items.push_back({QStringLiteral("(Declarations)"), 1, false, {}});
        for (const vbhost::ProcedureEntry& entry : procedures)
            if (entry.kind != vbide::vbext_pk_Proc || ObjectOfProcedure(entry.name, objects) < 0)
                items.push_back({Name(entry) + KindSuffix(entry.kind), entry.headingLine, false, {}});
        return items;
    }
    const CodeObject& owner = objects[static_cast<std::size_t>(object)];
    std::set<std::int32_t> listed;
    const auto procedureOf = [&](const QString& event) -> const vbhost::ProcedureEntry* {
        const QString name = owner.name + u'_' + event;
        for (const vbhost::ProcedureEntry& entry : procedures)
            if (entry.kind == vbide::vbext_pk_Proc && Name(entry).compare(name, Qt::CaseInsensitive) == 0) return &entry;
        return nullptr;
    };
    for (const ObjectEvent& event : EventsOf(owner.type)) {
        const QString name = QString::fromLatin1(event.name);
        if (const vbhost::ProcedureEntry* entry = procedureOf(name)) {
            items.push_back({name, entry->headingLine, true, {}});
            listed.insert(entry->headingLine);
            continue;
        }
        QString parameters = QString::fromLatin1(event.parameters);
        if (owner.array) parameters = parameters.isEmpty() ? QStringLiteral("Index As Integer")
                                                           : QStringLiteral("Index As Integer, ") + parameters;
        items.push_back({name, 0, false,
                         QStringLiteral("Private Sub ") + owner.name + u'_' + name + u'(' + parameters + u')'});
    }
    // Procedures named for the object whose event the table does not know.
    for (const vbhost::ProcedureEntry& entry : procedures)
        if (entry.kind == vbide::vbext_pk_Proc && !listed.count(entry.headingLine) &&
            ObjectOfProcedure(entry.name, objects) == object)
            items.push_back({Name(entry).mid(owner.name.size() + 1), entry.headingLine, true, {}});
    return items;
}

}  // namespace tavrolin::workbench
