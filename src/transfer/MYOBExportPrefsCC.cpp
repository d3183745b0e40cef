#include "transfer/MYOBExportPrefsCC.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/MYOBPWContainer.h"
#include "ui/DialogParts.h"
#include "ui/FilePathContainer.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kAccountEdgeFileType = QStringLiteral("AccountEdge Data File");
const QString kPasswordRoute = QStringLiteral("MYOBPW");

} // namespace

MYOBExportPrefsCC::MYOBExportPrefsCC(QWidget* parent) : ExportPrefsClass(parent)
{
    setObjectName(QStringLiteral("MYOBExportPrefsCC"));
    setMinimumSize(305, 205);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(18, 10, 18, 10);
    m_auto = new QCheckBox(QStringLiteral("Auto Import into AccountEdge"), this);
    m_label = new QLabel(QStringLiteral("AccountEdge file:"), this);
    m_path = new FilePathContainer(this);
    m_path->setObjectName(QStringLiteral("ACFilePath"));
    m_path->setMinimumSize(269, 52);
    m_none = new QPushButton(QStringLiteral("None"), this);
    m_browse = new QPushButton(QStringLiteral("Choose"), this);
    for (QPushButton* button : {m_none, m_browse}) {
        DialogParts::UseSmallFont(button, true);
        button->setMinimumWidth(73);
        button->setAutoDefault(false);
    }
    m_password = new MYOBPWContainer(this);
    layout->addWidget(m_auto, 0, 0, 1, 3);
    layout->addWidget(m_label, 1, 0, 1, 3);
    layout->addWidget(m_path, 2, 0, 1, 3);
    layout->addWidget(m_none, 3, 1);
    layout->addWidget(m_browse, 3, 2);
    layout->addWidget(m_password, 4, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(5, 1);
    setTabOrder(m_auto, m_path);
    setTabOrder(m_path, m_browse);
    setTabOrder(m_browse, m_password);
    setTabOrder(m_password, m_none);

    connect(m_auto, &QCheckBox::toggled, this, [this](bool on) {
        TrailHandler("MYOBExportPrefsCC.Checkbox1_Action", [&] { Checkbox1_Action(on); });
    });
    connect(m_path, &FilePathContainer::HandleFileDrop, this, [this](const QString& item) {
        TrailHandler("MYOBExportPrefsCC.ACFilePath_HandleFileDrop", [&] {
            if (m_path->isEnabled())
                SetACFile(item);
        });
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        TrailHandler("MYOBExportPrefsCC.BrowseBtn_Action", [&] {
            const QString chosen = Utilities::CurrentFileChooser().OpenFile(
                AppFileTypes::NameFilters(kAccountEdgeFileType), QStringLiteral("Locate your MYOB AccountEdge data file."));
            if (!chosen.isEmpty())
                SetACFile(chosen);
        });
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        TrailHandler("MYOBExportPrefsCC.NoneBtn_Action", [&] { SetACFile(QString()); });
    });
    connect(m_password, &MYOBPWContainer::Updated, this, [this](const QString& text) {
        TrailHandler("MYOBExportPrefsCC.PWCC_Updated", [&] {
            SetResult(QVariant(text));
            NotifyAll();
        });
    });

    TrailHandler("MYOBExportPrefsCC.Event_Open", [&] {
        m_path->init(kAccountEdgeFileType);
        const bool on = Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport);
        {
            // toggled does not fire for an unchanged value: the enabling is
            // applied below either way.
            const QSignalBlocker quiet(m_auto);
            m_auto->setChecked(on);
        }
        Checkbox1_Action(on);
        const QString& stored = Prefs::StringPrefs(Prefs::kAccountEdgeFile);
        if (on && StoredLocations::FolderItemAvailable(stored))
            SetACFile(StoredLocations::Resolve(stored));
    });
}

void MYOBExportPrefsCC::Checkbox1_Action(bool on)
{
    Prefs::BoolPrefs(Prefs::kAccountEdgeAutoImport) = on;
    for (QWidget* w : std::initializer_list<QWidget*>{m_label, m_path, m_none, m_browse, m_password})
        w->setEnabled(on);
    if (!on) {
        // The stored file stays: switching the import on again shows it.
        m_path->SetFile(QString());
        return;
    }
    const QString file = StoredLocations::GetFileAlias(Prefs::kAccountEdgeFile);
    if (!file.isEmpty() && QFileInfo::exists(file))
        m_path->SetFile(file);
}

void MYOBExportPrefsCC::SetACFile(const QString& item)
{
    Trail("MYOBExportPrefsCC.SetACFile", [&] {
        const QFileInfo info(item);
        if (!item.isEmpty() && info.exists() && !info.isDir()) {
            StoredLocations::SetFileAlias(item, Prefs::kAccountEdgeFile);
            m_path->SetFile(item);
        } else {
            StoredLocations::SetFileAlias(QString(), Prefs::kAccountEdgeFile);
            m_path->SetFile(QString());
        }
    });
}

void MYOBExportPrefsCC::SetResult(const QVariant& value)
{
    Trail("MYOBExportPrefsCC.SetResult", [&] {
        if (value.typeId() != QMetaType::QString)
            return;
        for (const auto& n : Notifications()) {
            if (n->RouteTo.compare(kPasswordRoute, Qt::CaseInsensitive) == 0)
                n->result = value;
        }
    });
}
