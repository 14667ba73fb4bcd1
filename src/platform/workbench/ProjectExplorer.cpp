#include "platform/workbench/ProjectExplorer.h"

#include "platform/workbench/MessageText.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace tavrolin::workbench {

namespace {

// The groups in the order the project window lists them.
int GroupOrder(vbide::vbext_ComponentType type) {
    switch (type) {
    case vbide::vbext_ct_VBForm:
    case vbide::vbext_ct_VBMDIForm: return 0;
    case vbide::vbext_ct_StdModule: return 1;
    case vbide::vbext_ct_ClassModule: return 2;
    case vbide::vbext_ct_UserControl: return 3;
    case vbide::vbext_ct_PropPage: return 4;
    case vbide::vbext_ct_DocObject: return 5;
    case vbide::vbext_ct_ActiveXDesigner:
    case vbide::vbext_ct_MSForm: return 6;
    case vbide::vbext_ct_RelatedDocument:
    case vbide::vbext_ct_ResFile: return 7;
    }
    return 6;
}

}  // namespace

// A component's line: the component by its place in the project; its tooltip is made when asked.
class ProjectExplorer::ComponentItem final : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType;

    ComponentItem(QTreeWidgetItem* parent, const ProjectExplorer& explorer, std::size_t index)
        : QTreeWidgetItem(parent, kType), explorer_(explorer), index_(index) {}

    std::size_t Index() const { return index_; }

    QVariant data(int column, int role) const override {
        if (role == Qt::ToolTipRole && column == 0) return explorer_.ToolTipOf(index_);
        return QTreeWidgetItem::data(column, role);
    }

private:
    const ProjectExplorer& explorer_;
    std::size_t index_;
};

ProjectExplorer::ProjectExplorer(QWidget* parent)
    : QTreeWidget(parent), toggleFolders_(new QAction(QStringLiteral("Toggle &Folders"), this)) {
    // Set before anything sizes the column: otherwise the font's widest glyph is looked up for it.
    header()->setMinimumSectionSize(1);
    setObjectName(QStringLiteral("ProjectExplorer"));
    setAccessibleName(QStringLiteral("Project"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    // The column as wide as its longest label: the pane scrolls rather than cutting a name off.
    // The labels are measured here (FitColumn) rather than by the header, which lays every one
    // out again for each change of the view.
    setTextElideMode(Qt::ElideNone);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    toggleFolders_->setObjectName(QStringLiteral("ToggleFoldersAction"));
    toggleFolders_->setCheckable(true);
    toggleFolders_->setChecked(true);
    connect(toggleFolders_, &QAction::toggled, this, &ProjectExplorer::Rebuild);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (auto component = ComponentOf(item)) emit ComponentSelected(component);
    });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (auto component = ComponentOf(item)) emit ComponentActivated(component);
    });
}

QString ProjectExplorer::GroupName(vbide::vbext_ComponentType type) {
    static const char* const names[] = {"Forms",          "Modules",   "Class Modules",    "User Controls",
                                        "Property Pages", "User Documents", "Designers", "Related Documents"};
    return QString::fromLatin1(names[GroupOrder(type)]);
}

bool ProjectExplorer::ShowsFolders() const { return toggleFolders_->isChecked(); }

void ProjectExplorer::ShowProject(const std::shared_ptr<vbhost::FileProject>& project) {
    project_ = project;
    Rebuild();
}

void ProjectExplorer::Rebuild() {
    const std::shared_ptr<vbhost::FileComponent> current = ComponentOf(currentItem());
    clear();
    if (!project_) return;
    // Built apart from the view and added whole, so that the view takes it in once.
    auto* root = new QTreeWidgetItem;
    root->setText(0, ShownName(project_->Name()) + QStringLiteral(" (") + ShownFileName(project_->Path()) + u')');
    const auto& components = project_->Components();
    // By name, regardless of case; a file listed twice keeps the project's order.
    std::vector<std::pair<QString, std::size_t>> sorted;
    sorted.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i)
        sorted.emplace_back(QString::fromStdU16String(components[i]->Name()), i);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    std::map<int, QTreeWidgetItem*> groups;
    if (ShowsFolders()) {
        for (const auto& component : components) groups[GroupOrder(component->Type())] = nullptr;
        for (auto& [order, item] : groups) {
            item = new QTreeWidgetItem(root);
            item->setFlags(Qt::ItemIsEnabled);
        }
    }
    for (const auto& [name, i] : sorted) {
        const auto type = components[i]->Type();
        QTreeWidgetItem* parent = root;
        if (ShowsFolders()) {
            parent = groups[GroupOrder(type)];
            if (parent->text(0).isEmpty()) parent->setText(0, GroupName(type));
        }
        auto* item = new ComponentItem(parent, *this, i);
        Label(*item, *components[i]);
    }
    addTopLevelItem(root);
    expandAll();
    FitColumn();
    if (current) Select(*current);
}

void ProjectExplorer::FitColumn() {
    // A label is at most as wide as its characters' advances added up (kerning and ligatures
    // only narrow it), each character measured once for each font: Latin-1 ones in a table.
    std::array<int, 2 * 256> latin;
    latin.fill(-1);
    std::map<std::pair<bool, char16_t>, int> advances;
    const QFontMetrics plain(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    int widest = 0;
    const bool decorated = rootIsDecorated();
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        int depth = decorated ? 1 : 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent()) ++depth;
        // Most items hold no font of their own: none is made for them.
        const QVariant itemFont = (*it)->data(0, Qt::FontRole);
        const bool isBold = itemFont.isValid() && itemFont.value<QFont>().bold();
        const QFontMetrics& metrics = isBold ? bold : plain;
        int text = 0;
        for (const QChar c : (*it)->text(0)) {
            if (c.unicode() < 256) {
                int& advance = latin[(isBold ? 256 : 0) + c.unicode()];
                if (advance < 0) advance = metrics.horizontalAdvance(c);
                text += advance;
                continue;
            }
            auto [at, added] = advances.try_emplace({isBold, c.unicode()}, 0);
            if (added) at->second = metrics.horizontalAdvance(c);
            text += at->second;
        }
        widest = std::max(widest, depth * indentation() + text);
    }
    // The item's margins on either side of its text, and the frame of the focus.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    header()->resizeSection(0, widest + margins);
}

void ProjectExplorer::Label(QTreeWidgetItem& item, vbhost::FileComponent& component) const {
    QString text = ShownName(component.Name()) + QStringLiteral(" (") + ShownFileName(component.Path()) + u')';
    const bool unsaved = unsaved_(component);
    if (unsaved) text += QStringLiteral(" *");
    if (!component.LoadError().empty()) {
        text += QStringLiteral(" - ") + ShownMessage(component.LoadError());
        item.setForeground(0, QColor(160, 0, 0));
    }
    // Most items never change their font: none is stored for them.
    if (unsaved || item.data(0, Qt::FontRole).isValid()) {
        QFont font = item.font(0);
        font.setBold(unsaved);
        item.setFont(0, font);
    }
    item.setText(0, text);
}

void ProjectExplorer::Refresh() {
    if (!project_) return;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (auto component = ComponentOf(*it)) Label(**it, *component);
    FitColumn();
}

void ProjectExplorer::Refresh(const vbhost::FileComponent& component) {
    // A file the project lists twice has an item for each line.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (auto shared = ComponentOf(*it); shared.get() == &component) Label(**it, *shared);
    FitColumn();
}

QString ProjectExplorer::ToolTipOf(std::size_t index) const {
    if (!project_ || index >= project_->Components().size()) return {};
    const vbhost::FileComponent& component = *project_->Components()[index];
    QString tip = ShownName(QString::fromStdString(component.Path().string()).toStdU16String());
    if (!component.LoadError().empty()) tip += u'\n' + ShownMessage(component.LoadError());
    return tip;
}

std::shared_ptr<vbhost::FileComponent> ProjectExplorer::ComponentOf(const QTreeWidgetItem* item) const {
    if (!item || !project_ || item->type() != ComponentItem::kType) return nullptr;
    return project_->Components().at(static_cast<const ComponentItem*>(item)->Index());
}

QTreeWidgetItem* ProjectExplorer::ItemOf(const vbhost::FileComponent& component) const {
    // The iterator takes a non-const tree, hence the cast; nothing is changed here. Components are
    // matched by address, so an equal but separate object is not found.
    for (QTreeWidgetItemIterator it(const_cast<ProjectExplorer*>(this)); *it; ++it)
        if (ComponentOf(*it).get() == &component) return *it;
    return nullptr;
}

void ProjectExplorer::Select(const vbhost::FileComponent& component) {
    // Making another item current emits ComponentSelected through the connection in the
    // constructor.
    if (QTreeWidgetItem* item = ItemOf(component)) setCurrentItem(item);
}

}  // namespace tavrolin::workbench
