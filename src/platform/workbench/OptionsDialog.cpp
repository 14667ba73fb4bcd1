#include "platform/workbench/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tavrolin::workbench {

namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
};

// VB's sixteen colours.
constexpr std::array<NamedColour, 16> kColours = {{
    {"Black", 0x000000},      {"Dark Blue", 0x000080},  {"Dark Green", 0x008000}, {"Dark Cyan", 0x008080},
    {"Dark Red", 0x800000},   {"Dark Magenta", 0x800080}, {"Brown", 0x808000},    {"Light Gray", 0xC0C0C0},
    {"Dark Gray", 0x808080},  {"Blue", 0x0000FF},       {"Green", 0x00FF00},      {"Cyan", 0x00FFFF},
    {"Red", 0xFF0000},        {"Magenta", 0xFF00FF},    {"Yellow", 0xFFFF00},     {"White", 0xFFFFFF},
}};

QIcon Swatch(const QColor& colour) {
    QPixmap pixmap(14, 14);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// "Automatic", VB's colours, and `chosen` when it is none of them; `chosen` selected.
void FillColours(QComboBox& box, const std::optional<QColor>& chosen) {
    box.addItem(QStringLiteral("Automatic"));
    for (const NamedColour& colour : kColours)
        box.addItem(Swatch(QColor(colour.rgb)), QLatin1String(colour.name), QColor(colour.rgb));
    if (!chosen) return;
    int index = box.findData(*chosen);
    if (index < 0) {
        box.addItem(Swatch(*chosen), QStringLiteral("#") + ColourText(*chosen), *chosen);
        index = box.count() - 1;
    }
    box.setCurrentIndex(index);
}

}  // namespace

OptionsDialog::OptionsDialog(const EditorSettings& settings, QWidget* parent)
    : QDialog(parent),
      font_(new QFontComboBox(this)),
      size_(new QSpinBox(this)),
      prettyListing_(new QCheckBox(QStringLiteral("&Pretty listing: keywords and names spelled as declared"), this)),
      systemFont_(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Options"));
    font_->setObjectName(QStringLiteral("FontName"));
    font_->setAccessibleName(QStringLiteral("Font"));
    font_->setCurrentFont(QFont(settings.fontName.isEmpty() ? systemFont_ : settings.fontName));
    size_->setObjectName(QStringLiteral("FontSize"));
    size_->setAccessibleName(QStringLiteral("Size"));
    size_->setRange(6, 72);
    size_->setValue(settings.fontSize > 0 ? settings.fontSize
                                          : QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSize());
    prettyListing_->setObjectName(QStringLiteral("PrettyListing"));
    prettyListing_->setChecked(settings.prettyListing);

    auto* fonts = new QFormLayout;
    fonts->addRow(QStringLiteral("&Font:"), font_);
    fonts->addRow(QStringLiteral("&Size:"), size_);
    auto* colourGroup = new QGroupBox(QStringLiteral("Code colours"), this);
    auto* colourRows = new QFormLayout(colourGroup);
    for (std::size_t i = 0; i < kTextKinds; ++i) {
        const TextKindName& name = kTextKindNames[i];
        auto* box = new QComboBox(colourGroup);
        box->setObjectName(QLatin1String(name.key.data(), static_cast<qsizetype>(name.key.size())));
        box->setAccessibleName(QLatin1String(name.label));
        FillColours(*box, settings.Colour(name.kind));
        colourRows->addRow(QLatin1String(name.label) + u':', box);
        colours_[i] = box;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fonts);
    layout->addWidget(colourGroup);
    layout->addWidget(prettyListing_);
    layout->addWidget(buttons);
}

EditorSettings OptionsDialog::Settings() const {
    EditorSettings settings;
    const QString family = font_->currentFont().family();
    settings.fontName = family == systemFont_ ? QString() : family;
    settings.fontSize = size_->value() == QFontDatabase::systemFont(QFontDatabase::FixedFont).pointSize() ? 0 : size_->value();
    settings.prettyListing = prettyListing_->isChecked();
    for (std::size_t i = 0; i < kTextKinds; ++i) {
        const QVariant colour = colours_[i]->currentData();
        if (colour.isValid()) settings.colours[i] = colour.value<QColor>();
    }
    return settings;
}

}  // namespace tavrolin::workbench
