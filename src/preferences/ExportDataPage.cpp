#include "preferences/ExportDataPage.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "preferences/ExportViewer.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsPageRules.h"
#include "preferences/StoredFile.h"
#include "transfer/DataExport.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/MYOBExportPrefsCC.h"
#include "transfer/QBExportPrefsCC.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kExportDataPasswordRoute = QStringLiteral("MYOBPW");
const QString kExportDataApplicationType = QStringLiteral("Application");

} // namespace

ExportDataPage::ExportDataPage(QWidget* parent) : PrefsPage(3, parent)
{
    m_formatLabel = new QLabel(QStringLiteral("Export format:"), this);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("SaveAsPM"));
    m_format->setMinimumWidth(173);
    m_format->addItems({QStringLiteral("Tab-delimited text"), QStringLiteral("LEDES"),
                        QStringLiteral("QuickBooks for Windows Timer Import"), QStringLiteral("MYOB Import")});
    m_formatLabel->setBuddy(m_format);
    m_viewerLabel = new QLabel(QStringLiteral("Application for viewing exported data:"), this);
    m_path = new FilePathContainer(this);
    m_path->setObjectName(QStringLiteral("LaunchAppPath"));
    m_path->setMinimumSize(287, 45);
    m_path->init(kExportDataApplicationType);
    m_none = new QPushButton(QStringLiteral("None"), this);
    m_none->setObjectName(QStringLiteral("NoneBtn"));
    m_choose = new QPushButton(QStringLiteral("Choose"), this);
    m_choose->setObjectName(QStringLiteral("chooseBtn"));
    for (QPushButton* button : {m_none, m_choose}) {
        DialogParts::UseSmallFont(button);
        button->setMinimumWidth(69);
        button->setAutoDefault(false);
    }
    m_launch = new QCheckBox(this);
    m_launch->setObjectName(QStringLiteral("LaunchAppCB"));

    auto* top = new QGridLayout();
    top->setContentsMargins(12, 13, 18, 0);
    top->setVerticalSpacing(8);
    top->addWidget(m_formatLabel, 0, 0);
    top->addWidget(m_format, 0, 1);
    top->setColumnStretch(2, 1);
    top->addWidget(m_viewerLabel, 1, 0, 1, 3);
    top->addWidget(m_path, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_none);
    buttons->addWidget(m_choose);
    top->addLayout(buttons, 3, 0, 1, 3);
    top->addWidget(m_launch, 4, 0, 1, 3);
    // The options panel goes below, from the page's left edge: each panel
    // carries its own margins.
    m_panelArea = new QVBoxLayout();
    m_panelArea->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addLayout(top);
    layout->addLayout(m_panelArea);
    layout->addStretch(1);

    connect(m_format, &QComboBox::activated, this, [this](int row) {
        TrailHandler("ExportDataPage.SaveAsPM.Change", [&] { HandleExportTypeChange(row); });
    });
    connect(m_choose, &QPushButton::clicked, this, [this] {
        TrailHandler("ExportDataPage.chooseBtn.Action", [&] {
            // Cancel keeps the viewer there was; None is the way to clear it.
            const QString file = Utilities::CurrentFileChooser().OpenFile(
                AppFileTypes::NameFilters(kExportDataApplicationType), QString());
            if (!file.isEmpty())
                TakeViewer(file);
        });
    });
    connect(m_path, &FilePathContainer::HandleFileDrop, this, [this](const QString& file) {
        TrailHandler("ExportDataPage.LaunchAppPath.HandleFileDrop", [&] { TakeViewer(file); });
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        TrailHandler("ExportDataPage.NoneBtn.Action", [&] {
            SetLaunchApp(QString());
            ShowLaunchApp();
        });
    });
    connect(m_launch, &QCheckBox::clicked, this, [](bool checked) {
        TrailHandler("ExportDataPage.LaunchAppCB.Action", [&] { Prefs::Store(Prefs::kLaunchAfterExport, checked); });
    });
    // Shown now, and again wherever the format or the viewer is stored.
    using PrefBinding::Of;
    PrefBinding::Follow(this, {Of(Prefs::kTimeExportFormat)},
                        [this] { TrailHandler("ExportDataPage.Changed", [&] { ShowExportType(); }); });
    PrefBinding::Follow(this, {Of(Prefs::kExportOpener), Of(Prefs::kLaunchAfterExport)},
                        [this] { TrailHandler("ExportDataPage.Changed", [&] { ShowLaunchApp(); }); });
}

ExportDataPage::~ExportDataPage()
{
    // The AccountEdge panel goes with the page, but the notification that
    // names the page goes first.
    if (m_myob)
        m_myob->RemoveNotifier(this);
}

void ExportDataPage::Fill()
{
    Trail("ExportDataPage.Fill", [&] {
        ShowExportType();
        ShowLaunchApp();
    });
}

QLabel* ExportDataPage::st(int index) const
{
    return index == 4 ? m_formatLabel : index == 6 ? m_viewerLabel : nullptr;
}

void ExportDataPage::HandleExportTypeChange(int type)
{
    Trail("ExportDataPage.HandleExportTypeChange", [&] {
        Prefs::Store(Prefs::kTimeExportFormat, type);
        ShowExportType();
        if (PrefsPageRules::NeedsClientCodes(type))
            Prefs::Store(Prefs::kRequireClientCodes, true);
    });
}

void ExportDataPage::HandleNotification(Notification& n)
{
    Trail("ExportDataPage.HandleNotification", [&] {
        // The password is in the secret store already, put there by the
        // panel as its field lost the focus.
        Q_UNUSED(n);
    });
}

void ExportDataPage::SetLaunchApp(const QString& file)
{
    Prefs::Store(Prefs::kExportOpener, StoredLocations::SaveInfo(file));
}

void ExportDataPage::ShowLaunchApp()
{
    Trail("ExportDataPage.ShowLaunchApp", [&] {
        // A viewer that cannot be reached now is shown as such and kept.
        StoredFile viewer = StoredFile::Of(Prefs::kExportOpener);
        viewer.available = viewer.available && ExportViewer::Acceptable(viewer.path);
        viewer.ShowIn(*m_path);
        m_launch->setText(ExportViewer::LaunchCaption(viewer.available ? viewer.path : QString()));
        m_launch->setEnabled(viewer.available);
        // Without a viewer the box shows unticked, and the setting waits
        // for the next viewer chosen.
        const QSignalBlocker quiet(m_launch);
        m_launch->setChecked(viewer.available && Prefs::BoolPrefs(Prefs::kLaunchAfterExport));
    });
}

void ExportDataPage::TakeViewer(const QString& file)
{
    if (!ExportViewer::Acceptable(file)) {
        Globals::MyAlert(ExportViewer::RefusalMessage(file), true);
        return;
    }
    SetLaunchApp(file);
    ShowLaunchApp();
}

void ExportDataPage::ShowExportType()
{
    int type = Prefs::ShortPrefs(Prefs::kTimeExportFormat);
    if (type < 0 || type >= m_format->count())
        type = DataExport::kTabDelimited;
    {
        const QSignalBlocker quiet(m_format);
        m_format->setCurrentIndex(type);
    }
    if (!m_panel || type != m_panelType)
        ShowPanel(type);
}

void ExportDataPage::ClosePanel()
{
    if (!m_panel)
        return;
    if (m_panel == m_myob)
        m_myob->RemoveNotifier(this);
    m_panelArea->removeWidget(m_panel);
    // Off the page at once, gone once the event that replaced it has ended.
    m_panel->hide();
    m_panel->setParent(nullptr);
    m_panel->deleteLater();
    m_panel = nullptr;
    m_panelType = -1;
}

void ExportDataPage::ShowPanel(int type)
{
    Trail("ExportDataPage.ShowPanel", [&] {
        ClosePanel();
        switch (type) {
        case DataExport::kTabDelimited:
            m_tab = new TabDelimPrefsCC(this);
            m_panel = m_tab.data();
            break;
        case DataExport::kLEDES: {
            m_ledes = new LEDESExportPrefsCC(this);
            // Filled quietly: the panel stores the id as it is typed, and
            // showing it is no typing.
            const QSignalBlocker quiet(m_ledes->FirmIDEF());
            m_ledes->FirmIDEF()->setText(Prefs::StringPrefs(Prefs::kLedesFirmId));
            m_panel = m_ledes.data();
            break;
        }
        case DataExport::kQuickBooks:
            m_qb = new QBExportPrefsCC(this);
            m_panel = m_qb.data();
            break;
        case DataExport::kAccountEdge:
            m_myob = new MYOBExportPrefsCC(this);
            m_passwordNote = std::make_shared<Notification>(this, kExportDataPasswordRoute);
            m_myob->AddNotifier(m_passwordNote);
            m_panel = m_myob.data();
            break;
        default:
            return;
        }
        m_panelType = type;
        m_panelArea->addWidget(m_panel);
        m_panel->show();
    });
}
