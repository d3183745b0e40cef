#include "transfer/TabDelimPrefsCC.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/ColumnOrderWin.h"
#include "transfer/DataExport.h"
#include "transfer/Order.h"
#include "transfer/TabbedTextExporter.h"
#include "ui/DialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

TabDelimPrefsCC::TabDelimPrefsCC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabDelimPrefsCC"));
    setMinimumSize(305, 190);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(17, 14, 16, 10);
    grid->setHorizontalSpacing(12);

    m_order = new QPushButton(QStringLiteral("Set column order..."), this);
    m_order->setObjectName(QStringLiteral("ColumnOrderBtn"));
    m_custom = new QPushButton(QStringLiteral("Set custom label"), this);
    m_custom->setObjectName(QStringLiteral("CustBtn"));
    m_heading = new QCheckBox(QStringLiteral("Include column headings"), this);
    m_heading->setObjectName(QStringLiteral("HeadingCheck"));
    m_encodingLabel = new QLabel(QStringLiteral("Text encoding:"), this);
    m_platformLabel = new QLabel(QStringLiteral("Platform:"), this);
    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("TextEncodePop"));
    m_encoding->setMinimumWidth(121);
    m_platform = new QButtonGroup(this);
    auto* mac = new QRadioButton(QStringLiteral("Mac"), this);
    auto* windows = new QRadioButton(QStringLiteral("Windows"), this);
    m_platform->addButton(mac, 0);
    m_platform->addButton(windows, 1);
    for (QWidget* small : {static_cast<QWidget*>(m_order), static_cast<QWidget*>(m_custom),
                           static_cast<QWidget*>(mac), static_cast<QWidget*>(windows)})
        DialogParts::UseSmallFont(small);

    // The buttons, the check box, the two captions, then the pop-up on the
    // left and the line-end buttons on the right.
    grid->addWidget(m_order, 0, 0, Qt::AlignLeft);
    grid->addWidget(m_custom, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_heading, 1, 0, 1, 2);
    grid->addWidget(m_encodingLabel, 2, 0);
    grid->addWidget(m_platformLabel, 2, 1);
    grid->addWidget(m_encoding, 3, 0, Qt::AlignLeft);
    auto* lineEnds = new QHBoxLayout();
    lineEnds->addWidget(mac);
    lineEnds->addWidget(windows);
    lineEnds->addStretch();
    grid->addLayout(lineEnds, 3, 1);
    m_formsLabel = new QLabel(QStringLiteral("&Numbers and dates:"), this);
    m_forms = new QComboBox(this);
    m_forms->setObjectName(QStringLiteral("FormsPop"));
    m_formsLabel->setBuddy(m_forms);
    grid->addWidget(m_formsLabel, 4, 0, 1, 2);
    grid->addWidget(m_forms, 5, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(6, 1);

    // Each control shows its setting, then stores every change at once.
    // The custom label is the heading's, so it is offered only with one.
    m_heading->setChecked(Prefs::BoolPrefs(Prefs::kExportHeadingLine));
    m_custom->setEnabled(m_heading->isChecked());
    connect(m_heading, &QCheckBox::toggled, this, [this](bool on) {
        TrailHandler("TabDelimPrefsCC.HeadingCheck.Action", [&] {
            Prefs::BoolPrefs(Prefs::kExportHeadingLine) = on;
            m_custom->setEnabled(on);
        });
    });

    m_encoding->addItems({QStringLiteral("System"), QStringLiteral("Unicode"), QStringLiteral("Windows Latin 1")});
    m_encoding->setCurrentIndex(qBound(0, DataExport::UseUTFPref(), m_encoding->count() - 1));
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [](int index) {
        TrailHandler("TabDelimPrefsCC.TextEncodePop.Change", [&] { DataExport::UseUTFPref() = index; });
    });

    int& lineEnd = Prefs::BytePrefs(Prefs::kExportLineEnds);
    if (lineEnd < 0 || lineEnd > 1)
        lineEnd = 0;
    m_platform->button(lineEnd)->setChecked(true);
    connect(m_platform, &QButtonGroup::idClicked, this, [](int id) {
        TrailHandler("TabDelimPrefsCC.PlatformRB.Action", [&] { Prefs::BytePrefs(Prefs::kExportLineEnds) = id; });
    });

    // Each choice shows what it writes, in this computer's locale.
    using Forms = TabbedTextExporter::ValueForms;
    const QDate sampleDate(2026, 12, 31);
    const auto sample = [&](Forms forms) {
        return TabbedTextExporter::NumberText(1234.5, forms) + QStringLiteral(", ")
            + TabbedTextExporter::DateText(sampleDate, forms);
    };
    m_forms->addItem(QStringLiteral("Plain (%1)").arg(sample(Forms::Plain)));
    m_forms->addItem(QStringLiteral("This computer's (%1)").arg(sample(Forms::Users)));
    m_forms->setCurrentIndex(static_cast<int>(TabbedTextExporter::FormsInUse()));
    connect(m_forms, &QComboBox::currentIndexChanged, this, [](int index) {
        TrailHandler("TabDelimPrefsCC.FormsPop.Change",
                     [&] { Prefs::BytePrefs(Prefs::kExportValueForms) = index; });
    });

    connect(m_custom, &QPushButton::clicked, this,
            [this] { TrailHandler("TabDelimPrefsCC.CustBtn.Action", [&] { GetCustomLabel(); }); });
    connect(m_order, &QPushButton::clicked, this,
            [this] { TrailHandler("TabDelimPrefsCC.ColumnOrderBtn.Action", [&] { ColumnOrderBtn_Action(); }); });
}

QLabel* TabDelimPrefsCC::st(int index) const
{
    return index == 1 ? m_platformLabel : index == 2 ? m_encodingLabel : nullptr;
}

QRadioButton* TabDelimPrefsCC::PlatformRB(int index) const
{
    return qobject_cast<QRadioButton*>(m_platform->button(index));
}

void TabDelimPrefsCC::GetCustomLabel()
{
    Trail("TabDelimPrefsCC.GetCustomLabel", [&] {
        const QString label = Globals::Ask(QStringLiteral("Label to use for custom field column?"),
                                           Prefs::StringPrefs(Prefs::kCustomFieldTerm));
        if (!label.isEmpty())
            Prefs::StringPrefs(Prefs::kCustomFieldTerm) = label;
    });
}

void TabDelimPrefsCC::LedesColumnOrderWarn()
{
    Trail("TabDelimPrefsCC.LedesColumnOrderWarn", [&] {
        Globals::MyAlert(QStringLiteral("The LEDES format has been selected, requiring a specific set of fields and "
                                        "specific field order, which are automatically set by ") +
                             AppConstants::kApplicationName() + QLatin1Char('.'),
                         true);
    });
}

void TabDelimPrefsCC::ColumnOrderBtn_Action()
{
    if (Prefs::ShortPrefs(Prefs::kTimeExportFormat) == DataExport::kLEDES) {
        LedesColumnOrderWarn();
        return;
    }
    if (Order::OrderArr().isEmpty())
        Order::LoadOrderArray();
    ColumnOrderWin orderWin(window());
    orderWin.exec();
}
